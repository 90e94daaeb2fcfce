/*
 * Checks how a lock hands the player over to its minigame and takes the player back. Each test
 * starts from the small level with a door, a hidden minigame object and two event targets added,
 * and Probe components on these count what the lock sends them. The lock is driven by a message,
 * by delayed calls or by the use key, and the tests then compare the minigame's visibility, the
 * player's controls and the probes' counts.
 */
#include "platform/kits/lock_activator.h"
#include "kits_fixture.h"

namespace engine::testing {
namespace {

class LockActivatorTest : public KitsFixture {
 protected:
  void SetUp() override {
    KitsFixture::SetUp();
    GameObject* door = world->createObject("Door");
    lock = door->addComponent<LockActivator>();
    GameObject* game = world->createObject("Minigame");
    minigameProbe = game->addComponent<Probe>();
    // Hidden from the start, so that a visible minigame in a test can only be the lock's doing.
    game->setActive(false);
    lock->minigame = game;
    GameObject* target = world->createObject("Target");
    winProbe = target->addComponent<Probe>();
    loseProbe = world->createObject("LoseTarget")->addComponent<Probe>();
    // A call names its target object, a component on it and an op as strings, so "Probe" and "Hit"
    // must match the names given in kitsRegistry().
    lock->winEvents.calls.push_back(Call{Ref<GameObject>(target), "Probe", "Hit", {}});
    lock->loseEvents.calls.push_back(
        Call{Ref<GameObject>(&loseProbe->gameObject()), "Probe", "Hit", {}});
    frames(1);
  }
  bool minigameShown() { return lock->minigame->activeSelf(); }

  LockActivator* lock = nullptr;
  Probe* minigameProbe = nullptr;
  Probe* winProbe = nullptr;
  Probe* loseProbe = nullptr;
};

TEST_F(LockActivatorTest, ActivateOpensTheMinigameWithTheActivatorAndTakesTheControls) {
  world->findWithTag("Player")->sendMessage("ActivateObject", 0);  // not a lock: ignored
  EXPECT_FALSE(minigameShown());
  lock->gameObject().sendMessage("ActivateObject", 0);  // as the look ray asks it
  EXPECT_TRUE(minigameShown());
  EXPECT_FALSE(player().controlsEnabled());
  ASSERT_EQ(minigameProbe->activations, 1);
  auto ref = minigameProbe->last.as<Ref<Component>>();
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->get(), lock);
}

TEST_F(LockActivatorTest, DelayedOutcomesRunTheirEventsAndGiveTheControlsBack) {
  struct Case {
    const char* op;
    int wins, loses;
    bool won;
  };
  // The cases share one lock and their counts add up: the loss from "Lose" is still there when
  // "Win" is checked, hence 1 and 1. "Win" has to come last, because a lock that is won no longer
  // opens its minigame.
  for (Case c : {Case{"DeactivateObject", 0, 0, false}, Case{"Lose", 0, 1, false},
                 Case{"Win", 1, 1, true}}) {
    SCOPED_TRACE(c.op);
    lock->ActivateObject();
    // Due after 1 s. The check at 54 frames (0.9 s) falls before it and the one at 66 frames (1.1
    // s) after it.
    lock->invoke(c.op, 1.0f);
    seconds(0.9);
    EXPECT_TRUE(minigameShown());  // not yet
    EXPECT_FALSE(player().controlsEnabled());
    seconds(0.2);
    EXPECT_FALSE(minigameShown());
    EXPECT_TRUE(player().controlsEnabled());
    EXPECT_EQ(winProbe->hits, c.wins);
    EXPECT_EQ(loseProbe->hits, c.loses);
    EXPECT_EQ(lock->won, c.won);
  }
  // Once open, activating runs the win events at once and shows no minigame.
  int activations = minigameProbe->activations;
  lock->ActivateObject();
  EXPECT_EQ(winProbe->hits, 2);
  EXPECT_FALSE(minigameShown());
  EXPECT_TRUE(player().controlsEnabled());
  EXPECT_EQ(minigameProbe->activations, activations);
}

TEST_F(LockActivatorTest, WithoutAMinigameItSaysSoAndKeepsTheControls) {
  lock->minigame.reset();
  lock->ActivateObject();
  EXPECT_TRUE(player().controlsEnabled());
  EXPECT_TRUE(world->log().contains("kits: lock Door has no minigame object"));
}

TEST_F(LockActivatorTest, TheUseKeyOpensTheLookedAtLockOnceWhileItHoldsTheControls) {
  auto* box = lock->gameObject().addComponent<BoxCollider>();
  box->size = {1, 1, 0.2f};
  // Eye height, 1.5 m behind the player's first view, so the turn to yaw 180 puts the lock in the
  // look ray instead of the laptop.
  lock->transform().setPosition({0, 1.6f, -1.5f});
  player().setView(180, 0);
  frames(1);
  ASSERT_EQ(InteractionManager::instance->lookedAt(), &lock->gameObject());
  // Releasing the key for a frame makes the second round a new press. It must not reach the lock,
  // since the first press has already taken the controls.
  for (int press = 0; press < 2; ++press) {
    world->input().setKey("e", true);
    frames(1);
    world->input().setKey("e", false);
    frames(1);
  }
  EXPECT_EQ(minigameProbe->activations, 1);
  EXPECT_TRUE(minigameShown());
}

}  // namespace
}  // namespace engine::testing
