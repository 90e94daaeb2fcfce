// The player's look ray: the lock button follows what is in reach, and a pending press
// reaches the next object hit.
#include "world/lp_demo_player.h"

#include <gtest/gtest.h>

#include "platform/anim/anim_types.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "world/world_types.h"

namespace heist {
namespace {

// Counts the activations it receives, as a lock's activator would open its minigame.
class FakeLock : public engine::Component {
 public:
  int activations = 0;
  void ActivateObject() { ++activations; }
};

// The constructor builds the whole scene but steps nothing, so a test can still change fields or
// add boxes before its first frames() call. The button is created active, which lets a test see
// the player hide it.
class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    engine::registerEngineTypes(reg);
    engine::registerAnimTypes(reg);
    engine::registerPhysicsTypes(reg);
    engine::registerRenderTypes(reg);
    registerWorldTypes(reg);
    reg.component<FakeLock>("FakeLock").op("ActivateObject", &FakeLock::ActivateObject);
    world = std::make_unique<engine::World>(reg);
    world->log().setEcho(false);
    button = world->createObject("Lock Button");
    engine::GameObject* spot = world->createObject("Spot Light");
    // The light sits on a child of "Spot Light", not on that object itself, so the flashlight
    // check passes only if the player ends up with the child's light.
    spotLight = world->createObject("Beam", spot)->addComponent<engine::Light>();
    head = world->createObject("Head");
    player = world->createObject("Player")->addComponent<LPDemoPlayer>();
    player->playerHead = head;
    // A mask with one bit per layer: 1 << 8 marks layer 8, whose boxes the ray is expected to pass
    // over, while boxes on the default layer 0 count.
    player->detactLayer = 1 << 8;
  }

  // A 1 m box straight ahead at `z`, on `layer`.
  engine::GameObject* box(float z, int layer = 0) {
    engine::GameObject* o = world->createObject("Box");
    o->setLayer(layer);
    o->transform().setPosition({0, 0, z});
    o->addComponent<engine::BoxCollider>();
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step(1.0 / 60);
  }

  // The world is built from this registry, so reg must stay declared first: members are destroyed
  // in reverse order, and the world goes before it. The raw pointers below refer to objects
  // created in that world.
  engine::TypeRegistry reg;
  std::unique_ptr<engine::World> world;
  engine::GameObject *button = nullptr, *head = nullptr;
  engine::Light* spotLight = nullptr;
  LPDemoPlayer* player = nullptr;
};

TEST_F(PlayerTest, StartTakesTheButtonAndTheFlashlight) {
  frames(1);
  EXPECT_EQ(LPDemoPlayer::instance.get(), player);
  EXPECT_EQ(player->lockbutton.get(), button);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(player->flashlight.get(), spotLight);
}

TEST_F(PlayerTest, TheButtonShowsWhileAnythingIsInReachOfTheRay) {
  struct Case {
    const char* what;
    float z;
    int layer;
    bool shown;
  } cases[] = {
      {"in reach", 3, 0, true},
      {"beyond the range", 7, 0, false},
      {"on an ignored layer", 3, 8, false},
  };
  // Each box is destroyed before the next case, so a leftover one cannot keep the button shown.
  // Positions are box centres: at z = 7 the near face is 6.5 m from the head.
  for (const Case& c : cases) {
    engine::GameObject* b = box(c.z, c.layer);
    frames(3);
    EXPECT_EQ(button->activeSelf(), c.shown) << c.what;
    EXPECT_EQ(player->showIcon, c.shown) << c.what;
    world->destroy(b);
    frames(3);
    EXPECT_FALSE(button->activeSelf()) << c.what << ": hidden once nothing is in reach";
  }
}

TEST_F(PlayerTest, APendingPressReachesTheNextObjectHit) {
  frames(1);
  player->is_on = true;  // pressed while looking at nothing
  frames(3);
  EXPECT_TRUE(player->is_on);
  engine::GameObject* lock = box(2);
  auto* fake = lock->addComponent<FakeLock>();
  frames(3);
  // Three steps pass with the lock in view, yet the count is 1: the first hit uses up the press.
  EXPECT_EQ(fake->activations, 1);
  EXPECT_FALSE(player->is_on);
  // The button stays with what the ray sees: shown again on the next step.
  EXPECT_TRUE(button->activeSelf());
}

TEST_F(PlayerTest, ObjectsWithoutALockIgnoreThePress) {
  box(2);
  frames(2);
  player->is_on = true;
  frames(2);
  EXPECT_FALSE(player->is_on);
}

TEST_F(PlayerTest, AClearedButtonIsFoundAgainAndHidden) {
  frames(1);
  // Start has already hidden the button, so it is switched on again here; otherwise the last check
  // would pass without the player doing anything.
  button->setActive(true);
  player->lockbutton.reset();
  frames(1);
  EXPECT_EQ(player->lockbutton.get(), button);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(PlayerTest, ASecondPlayerWaitsUntilTheFirstIsGone) {
  frames(1);
  auto* second = world->createObject("Player 2")->addComponent<LPDemoPlayer>();
  frames(1);
  EXPECT_EQ(LPDemoPlayer::instance.get(), player);
  EXPECT_FALSE(second->lockbutton);
  world->destroy(&player->gameObject());
  frames(1);
  // The second player is still alive, but it does not take the empty place, which leaves it free
  // for the third.
  EXPECT_FALSE(LPDemoPlayer::instance);
  button->setActive(true);  // as a freshly loaded scene has it
  auto* third = world->createObject("Player 3")->addComponent<LPDemoPlayer>();
  frames(1);
  EXPECT_EQ(LPDemoPlayer::instance.get(), third);
  EXPECT_EQ(third->lockbutton.get(), button);
}

}  // namespace
}  // namespace heist
