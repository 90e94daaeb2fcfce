/*
 * Drives a CharacterController the way a game loop would, with a move() and then a world step each
 * frame, against boxes built through the shared physics fixture. player() makes the capsule,
 * steps(1) runs once before it first moves, and walk() pushes it along. The tests then read its
 * position, flags and velocity, or the events a Recorder on the other object collected. Distances
 * follow from 0.1 m a frame and the 0.4 m radius.
 */
#include "physics_fixture.h"

namespace engine::test {
namespace {

using Controller = PhysicsTest;

CharacterController* player(World& world, Vec3 feet) {
  GameObject* p = world.createObject("Player");
  p->setTag("Player");
  p->transform().setPosition(feet);
  auto* cc = p->addComponent<CharacterController>();
  // Half the height of 2, so the capsule reaches from the object's position up to 2 m and the
  // position marks the feet.
  cc->center = {0, 1, 0};
  cc->radius = 0.4f;
  cc->height = 2;
  cc->stepOffset = 0.3f;
  return cc;
}

// Runs frames in which the controller moves by `perFrame` plus gravity's pull.
void walk(PhysicsTest& t, World& world, CharacterController* cc, Vec3 perFrame, int frames) {
  (void)t;
  for (int i = 0; i < frames; ++i) {
    // The pull is a constant 0.1 m a frame and does not build up. It keeps the capsule pressed to
    // the floor between moves.
    cc->move(perFrame + Vec3{0, -0.1f, 0});
    world.step(0.02);
  }
}

TEST_F(Controller, StandsOnTheFloorAndIsGrounded) {
  floor();
  auto* cc = player(world, {0, 1, 0});
  steps(1);
  // No sideways motion: 20 frames of pull allow 2 m of fall, enough for the 1 m drop.
  walk(*this, world, cc, {}, 20);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->transform().position().y, 0.0f, 0.05f);
}

TEST_F(Controller, BlockedByAWallAndSlidingAlongIt) {
  floor();
  box("Wall", {0, 1, 3}, {10, 2, 1});  // near face at z = 2.5
  auto* cc = player(world, {0, 0.02f, 0});
  steps(1);
  // 6 m of pushing toward a wall 2.5 m away, so it spends most of the frames pressed against it.
  walk(*this, world, cc, {0, 0, 0.1f}, 60);
  Vec3 p = cc->transform().position();
  EXPECT_NEAR(p.z, 2.5f - 0.4f, 0.05f) << "stops at the wall, not in it";
  EXPECT_TRUE(any(cc->collisionFlags(), CollisionFlags::Sides));

  // Pushing diagonally into the wall keeps the sideways part of the motion.
  walk(*this, world, cc, {0.1f, 0, 0.1f}, 20);
  Vec3 q = cc->transform().position();
  EXPECT_NEAR(q.x - p.x, 2.0f, 0.1f);
  EXPECT_NEAR(q.z, p.z, 0.05f);
  // 0.1 m in a 0.02 s step is 5 m/s; the blocked z part must not reduce it.
  EXPECT_NEAR(cc->velocity().x, 5.0f, 0.5f);
}

TEST_F(Controller, ClimbsLowStepsButNotHighOnes) {
  floor();
  // Its top at 0.2 is under the step offset of 0.3, while the ledge's top at 1.0 is far over it.
  box("Step", {0, 0.1f, 3}, {2, 0.2f, 2});
  box("Ledge", {5, 0.5f, 3}, {2, 1.0f, 2});
  auto* low = player(world, {0, 0.02f, 0});
  steps(1);
  walk(*this, world, low, {0, 0, 0.1f}, 40);
  EXPECT_NEAR(low->transform().position().y, 0.2f, 0.05f) << "on top of the step";
  EXPECT_GT(low->transform().position().z, 2.5f);

  low->gameObject().setActive(false);
  auto* high = player(world, {5, 0.02f, 0});
  steps(1);
  walk(*this, world, high, {0, 0, 0.1f}, 40);
  // The ledge's near face is at z = 2, so the centre should stop near 1.6; 0.05 is slack.
  EXPECT_LT(high->transform().position().z, 2.0f - 0.35f);
  EXPECT_NEAR(high->transform().position().y, 0.0f, 0.05f);
}

TEST_F(Controller, EntersTriggersAndFollowsTeleports) {
  floor();
  GameObject* exit = box("Exit", {0, 1, 4}, {2, 2, 2}, 0, true);
  auto* exitLog = exit->addComponent<Recorder>();
  auto* cc = player(world, {0, 0.02f, 0});
  steps(1);
  // 5 m of walking ends about z = 5, the zone's far face. The capsule still overlaps it, so no
  // exit is expected yet.
  walk(*this, world, cc, {0, 0, 0.1f}, 50);
  EXPECT_EQ(exitLog->events, (std::vector<std::string>{"enter:Player"}));
  EXPECT_GT(cc->transform().position().z, 4.0f) << "a trigger blocks nothing";

  // Moved by code (fast travel) out of the zone: the exit follows, then it walks from there.
  cc->transform().setPosition({10, 0.02f, 10});
  steps(1);
  EXPECT_EQ(exitLog->events.back(), "exit:Player");
  walk(*this, world, cc, {0.1f, 0, 0}, 5);
  // 5 moves of 0.1 m counted from x = 10 show that walking resumes from the new place, not the old
  // one.
  EXPECT_NEAR(cc->transform().position().x, 10.5f, 0.05f);
}

TEST_F(Controller, PushedOutOfAWallItWasPlacedIn) {
  floor();
  box("Wall", {0, 1, 0.3f}, {4, 2, 0.4f});  // overlaps the capsule placed at the origin
  auto* cc = player(world, {0, 0.02f, 0});
  steps(1);
  walk(*this, world, cc, {}, 3);
  // The wall's near face is at z = 0.1, so a capsule of radius 0.4 must be moved back to about
  // -0.3.
  EXPECT_LT(cc->transform().position().z, 0.1f - 0.39f);
  // The probe is 0.01 smaller than the capsule, so merely touching the wall does not count as
  // overlap.
  auto overlap = physics().overlapSphere(cc->transform().position() + Vec3{0, 1, 0}, 0.39f);
  for (Collider* c : overlap) EXPECT_NE(c->gameObject().name(), "Wall");
}

TEST_F(Controller, CollisionEnterWithSolidsItTouches) {
  floor();
  GameObject* block = box("Block", {0, 1, 2}, {2, 2, 1});
  auto* blockLog = block->addComponent<Recorder>();
  auto* cc = player(world, {0, 0.02f, 0});
  steps(1);
  walk(*this, world, cc, {0, 0, 0.1f}, 30);
  // The block stops the capsule after about 1.1 m of a 3 m walk, yet the long push that follows is
  // still one hit.
  EXPECT_EQ(blockLog->events, (std::vector<std::string>{"hit:Player"}));
}

}  // namespace
}  // namespace engine::test
