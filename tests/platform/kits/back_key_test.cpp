// The back key: one press closes only what is on top (the entry opened last that is still
// up), whatever else is open under it; what a press opens is not closed by the same press.
#include "kits_fixture.h"
#include "platform/kits/back_key_action.h"
#include "platform/kits/back_key_stack.h"
#include "platform/kits/lock_activator.h"
#include "platform/kits/object_switch.h"

namespace engine::testing {
namespace {

class BackKeyTest : public KitsFixture {
 protected:
  void press() {
    world->input().setKey("escape", true);
    frames(1);
    world->input().setKey("escape", false);
    frames(1);
  }
  BackKeyAction* bind(GameObject* o, Probe* p) {
    auto* b = o->addComponent<BackKeyAction>();
    b->onBack.calls.push_back(Call{Ref<GameObject>(&p->gameObject()), "Probe", "Hit", {}});
    return b;
  }
  // A panel whose back key hides it, as the scenes bind their panels.
  GameObject* panel(const char* name) {
    GameObject* o = world->createObject(name);
    auto* sw = o->addComponent<ObjectSwitch>();
    sw->target = o;
    auto* b = o->addComponent<BackKeyAction>();
    b->onBack.calls.push_back(Call{Ref<GameObject>(o), "ObjectSwitch", "Hide", {}});
    o->setActive(false);
    return o;
  }
  // The level's display: its back key pauses (counted by the probe), when nothing else is up.
  Probe* display() {
    Probe* pause = world->createObject("Pause")->addComponent<Probe>();
    hud = world->createObject("Hud");
    bind(hud, pause)->fallback = true;
    frames(1);
    return pause;
  }
  GameObject* hud = nullptr;
};

TEST_F(BackKeyTest, EachPressRunsTheControlWhileItsObjectIsActive) {
  Probe* probe = world->createObject("Target")->addComponent<Probe>();
  GameObject* panel = world->createObject("Panel");
  bind(panel, probe);
  frames(1);
  press();
  press();
  EXPECT_EQ(probe->hits, 2);
  panel->setActive(false);
  press();
  EXPECT_EQ(probe->hits, 2);
  frames(2);  // held, not pressed again: nothing more
  world->input().setKey("escape", true);
  frames(3);
  world->input().setKey("escape", false);
  frames(1);
  EXPECT_EQ(probe->hits, 2);
}

TEST_F(BackKeyTest, ThePressThatSwitchedItOnIsNotItsOwn) {
  // A pause opened by the back key must not close at once.
  auto* hud = world->createObject("Hud")->addComponent<ObjectSwitch>();
  auto* open = hud->gameObject().addComponent<BackKeyAction>();
  open->onBack.calls.push_back(
      Call{Ref<GameObject>(&hud->gameObject()), "ObjectSwitch", "Show", {}});
  Probe* resume = world->createObject("Resume")->addComponent<Probe>();
  GameObject* pausePanel = world->createObject("PausePanel");
  bind(pausePanel, resume);
  hud->target = pausePanel;
  frames(1);
  pausePanel->setActive(false);
  frames(1);
  press();
  EXPECT_TRUE(pausePanel->activeSelf());
  EXPECT_EQ(resume->hits, 0) << "the press that opened the pause closed it again";
  press();
  EXPECT_EQ(resume->hits, 1) << "the pause panel is on top of the display";
}

// A question over a map over the display: each press closes one, from the top down, and
// only the bare display pauses.
TEST_F(BackKeyTest, OnePressClosesOnlyThePanelOnTop) {
  Probe* pause = display();
  GameObject* map = panel("Map");
  GameObject* question = panel("Question");
  map->setActive(true);
  frames(1);
  question->setActive(true);
  frames(1);
  press();
  EXPECT_FALSE(question->activeSelf());
  EXPECT_TRUE(map->activeSelf()) << "one press closed the question and the map under it";
  EXPECT_EQ(pause->hits, 0);
  press();
  EXPECT_FALSE(map->activeSelf());
  EXPECT_EQ(pause->hits, 0);
  press();
  EXPECT_EQ(pause->hits, 1);
  // The display shown again (as a resume does) stays under a panel that is still up.
  map->setActive(true);
  frames(1);
  hud->setActive(false);
  hud->setActive(true);
  frames(1);
  press();
  EXPECT_FALSE(map->activeSelf()) << "the display came back on top of the map";
  EXPECT_EQ(pause->hits, 1);
  // Opened again, the map is on top again; a panel hidden some other way no longer counts.
  map->setActive(true);
  question->setActive(true);
  frames(1);
  question->setActive(false);
  press();
  EXPECT_FALSE(map->activeSelf());
  EXPECT_EQ(pause->hits, 1);
}

// An open lock overlay stands over the level: the back key closes the lock through its close
// control and never pauses under it, also while the close waits on its delay.
TEST_F(BackKeyTest, ALockOverlayIsClosedBeforeTheLevelPauses) {
  Probe* pause = display();
  GameObject* door = world->createObject("Door");
  auto* lock = door->addComponent<LockActivator>();
  GameObject* game = world->createObject("Minigame");
  Probe* minigame = game->addComponent<Probe>();
  game->setActive(false);
  lock->minigame = game;
  frames(1);
  lock->ActivateObject();
  frames(1);
  press();
  EXPECT_EQ(minigame->deactivations, 1);
  EXPECT_EQ(pause->hits, 0) << "the pause came up over the lock";
  // The minigame asks the activator to close after its delay; meanwhile a press stops there.
  world->invoke(*lock, "DeactivateObject", 1.0f, -1);
  press();
  EXPECT_EQ(minigame->deactivations, 1);
  EXPECT_EQ(pause->hits, 0);
  seconds(1.1);
  EXPECT_FALSE(game->activeSelf());
  press();
  EXPECT_EQ(pause->hits, 1);
}

TEST_F(BackKeyTest, AnExaminedItemIsPutBackBeforeTheLevelPauses) {
  Probe* pause = display();
  auto* interaction = world->findWithTag("Int")->getComponent<InteractionManager>();
  interaction->Examine();  // the laptop in front of the player's eyes
  ASSERT_TRUE(interaction->examining());
  press();
  EXPECT_FALSE(interaction->examining());
  EXPECT_EQ(pause->hits, 0);
  EXPECT_EQ(world->system<BackKeyStack>().top(), hud->getComponent<BackKeyAction>());
}

}  // namespace
}  // namespace engine::testing
