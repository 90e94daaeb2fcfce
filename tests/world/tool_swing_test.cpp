// A held tool's swing: the mace's head (tagged "CB") breaks a window pane in reach, strikes
// only in the middle of the swing, and never stops the player who holds it.
#include "world/tool_swing.h"

#include "guards/glass.h"
#include "guards/guards_types.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "world_fixture.h"

namespace heist {
namespace {

// The last check of the layer pair relies on the player and the strike head being on these two
// layers.
constexpr int kPlayerLayer = 8, kToolLayer = 10;

// Builds the chain player, head, mace, strike head. At rest the strike head's centre is at x 0.25,
// y 1.6 - 0.35 = 1.25 and z 0.45 + 0.35 = 0.8, and with its 0.12 radius it reaches to z 0.92. The
// pane distances in the tests are chosen against these numbers.
class ToolSwingTest : public WorldFixture {
 protected:
  ToolSwingTest() {
    registerGuardsTypes(reg);
    player = world->createObject("Player");
    player->setTag("Player");
    player->setLayer(kPlayerLayer);
    auto* cc = player->addComponent<engine::CharacterController>();
    cc->radius = 0.35f;
    cc->height = 1.8f;
    // Half the height, which puts the bottom of the capsule at the player's origin and its top at
    // 1.8.
    cc->center = {0, 0.9f, 0};
    engine::GameObject* head = world->createObject("Head", player);
    head->transform().setLocalPosition({0, 1.6f, 0});
    mace = world->createObject("Mace", head);
    mace->transform().setLocalPosition({0.25f, -0.35f, 0.45f});
    animator = mace->addComponent<engine::Animator>();
    // Attack runs 0.5 s once and falls back to Idle, so the waits of 0.6 and 0.7 s in the tests
    // outlast a whole swing.
    animator->states = {{"Idle", 1, true, ""}, {"Attack", 0.5f, false, "Idle"}};
    animator->parameters = {{"Attack", engine::AnimatorParameterType::Trigger, 0}};
    animator->transitions = {{"", "Attack", "Attack"}};
    strikeHead = world->createObject("Mace head", mace);
    strikeHead->setTag("CB");
    strikeHead->setLayer(kToolLayer);
    strikeHead->transform().setLocalPosition({0, 0, 0.35f});
    strikeHead->addComponent<engine::SphereCollider>()->radius = 0.12f;
    auto* body = strikeHead->addComponent<engine::Rigidbody>();
    body->isKinematic = false;
    body->mass = 0.2f;
    // The body is dynamic, so gravity would pull the strike head away from the mace.
    body->useGravity = false;
    swing = mace->addComponent<ToolSwing>();
    swing->strike = strikeHead;
  }

  // A pane of glass across the view `z` metres ahead of the player, its shattered version
  // hidden beside it.
  engine::GameObject* pane(float z) {
    engine::GameObject* window = world->createObject("Window");
    engine::GameObject* broken = world->createObject("Broken glass", window);
    broken->setActive(false);
    engine::GameObject* g = world->createObject("Glass", window);
    g->transform().setPosition({0, 1.5f, z});
    // The pane spans y 0.9 to 2.1 and x -1 to 1, so the strike head's path at x 0.25 and y 1.25
    // meets it well inside its edges.
    g->transform().setLocalScale({2, 1.2f, 0.06f});
    g->addComponent<engine::BoxCollider>();
    g->addComponent<glass>()->broken = broken;
    // Returns the intact glass, not the window; the window is its parent and must be destroyed to
    // remove both versions.
    return g;
  }

  engine::GameObject *player = nullptr, *mace = nullptr, *strikeHead = nullptr;
  engine::Animator* animator = nullptr;
  ToolSwing* swing = nullptr;
};

TEST_F(ToolSwingTest, TheSwingLungesAndComesBack) {
  frames(2);
  const engine::Vec3 rest = mace->transform().localPosition();
  animator->setTrigger("Attack");
  // 16 frames are about 0.27 s, just past the halfway point at 0.25 s, where the lunge is near its
  // farthest.
  frames(16);  // the middle of a 0.5 s swing
  EXPECT_GT(mace->transform().localPosition().z, rest.z + 0.8f);
  seconds(0.6);
  EXPECT_TRUE(animator->isInState("Idle"));
  EXPECT_NEAR(mace->transform().localPosition().z, rest.z, 1e-4);
}

// The near pane's face is at 1.47, about 0.55 m beyond the resting strike head and within a lunge
// of more than 0.8 m. The far pane's face at 3.47 leaves a gap of 2.55 m.
TEST_F(ToolSwingTest, TheMaceBreaksAPaneInReachOnlyWhenSwung) {
  struct Case {
    const char* what;
    float z;
    bool swung, broken;
  } cases[] = {
      {"a pane a metre and a half ahead, swung at", 1.5f, true, true},
      {"the same pane, not swung at", 1.5f, false, false},
      {"a pane out of reach", 3.5f, true, false},
  };
  for (const Case& c : cases) {
    engine::GameObject* g = pane(c.z);
    frames(10);
    EXPECT_TRUE(g->activeSelf()) << c.what << ": a resting mace touches nothing";
    if (c.swung) animator->setTrigger("Attack");
    seconds(0.7);
    EXPECT_EQ(!g->activeSelf(), c.broken) << c.what;
    // Breaking deactivates the glass but does not destroy it, so its parent can still be reached
    // through it.
    engine::GameObject* window = &g->transform().parent()->gameObject();
    EXPECT_EQ(window->transform().find("Broken glass")->gameObject().activeSelf(), c.broken)
        << c.what;
    // Removes the intact and the broken pane together, so the next case at the same distance
    // starts with nothing in the way.
    world->destroy(window);
    frames(2);
  }
}

TEST_F(ToolSwingTest, TheHeadNeitherStopsItsHolderNorStaysSolidAtRest) {
  frames(2);
  auto& physics = world->system<engine::PhysicsWorld>();
  EXPECT_TRUE(physics.getIgnoreLayerCollision(kPlayerLayer, kToolLayer));
  // At rest the collider is off, which is why a mace merely held close to glass cannot break it.
  EXPECT_FALSE(strikeHead->getComponent<engine::SphereCollider>()->enabled());
  animator->setTrigger("Attack");
  frames(15);
  EXPECT_TRUE(strikeHead->getComponent<engine::SphereCollider>()->enabled());
  seconds(0.6);
  EXPECT_FALSE(strikeHead->getComponent<engine::SphereCollider>()->enabled());
}

}  // namespace
}  // namespace heist
namespace heist {
namespace {
// A pane across the other way, struck after the mace has hung still long enough for its
// head to fall asleep.
TEST_F(ToolSwingTest, APaneAcrossTheOtherWayBreaksAfterALongRest) {
  // Yaw 90 turns the view from +z to +x, so this pane is thin along x and is built by hand instead
  // of with pane(). Its face at 1.37 is 0.45 m beyond the resting strike head.
  player->transform().setEulerAngles({0, 90, 0});
  engine::GameObject* window = world->createObject("Window");
  engine::GameObject* broken = world->createObject("Broken glass", window);
  broken->setActive(false);
  engine::GameObject* g = world->createObject("Glass", window);
  g->transform().setPosition({1.4f, 1.5f, 0});
  g->transform().setLocalScale({0.06f, 1.2f, 2});
  g->addComponent<engine::BoxCollider>();
  g->addComponent<glass>()->broken = broken;
  // 240 frames without a swing, so the strike must also work on a body that has long been still.
  seconds(4);
  animator->setTrigger("Attack");
  seconds(0.7);
  EXPECT_FALSE(g->activeSelf());
}
}  // namespace
}  // namespace heist
