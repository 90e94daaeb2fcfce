#include "physics_fixture.h"

namespace engine::test {
namespace {

using Bodies = PhysicsTest;

// Takes the world as a parameter so that RepeatableRuns can use it on a world other than the
// fixture's. The collider keeps its default size, a cube of edge 1.
GameObject* dropBox(World& world, Vec3 pos) {
  GameObject* o = world.createObject("Crate");
  o->transform().setPosition(pos);
  o->addComponent<BoxCollider>();
  o->addComponent<Rigidbody>();
  return o;
}

TEST_F(Bodies, FallsOntoTheFloorAndRests) {
  floor();
  GameObject* crate = dropBox(world, {0, 5, 0});
  seconds(0.5f);
  EXPECT_LT(crate->transform().position().y, 4.0f) << "gravity pulls it down";
  seconds(3);
  auto* rb = crate->getComponent<Rigidbody>();
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(rb->velocity.length(), 0.0f, 0.05f);
  EXPECT_NEAR(angle(crate->transform().rotation(), Quat::identity()), 0.0f, 1.0f);
}

TEST_F(Bodies, KinematicSwitchFreezesAndReleasesWithoutStaleVelocity) {
  floor();
  GameObject* crate = dropBox(world, {0, 10, 0});
  auto* rb = crate->getComponent<Rigidbody>();
  seconds(0.5f);
  // Stops the test if the crate has not gained speed, since the checks for a dropped velocity
  // would then prove nothing.
  ASSERT_LT(rb->velocity.y, -3.0f);
  rb->isKinematic = true;
  // One step lets the switch take effect before the height is sampled; from then on it must not
  // change at all.
  steps(1);
  float frozenAt = crate->transform().position().y;
  seconds(1);
  EXPECT_FLOAT_EQ(crate->transform().position().y, frozenAt);
  EXPECT_EQ(rb->velocity, Vec3{});

  // Back to physics: it starts from rest, not with the speed it had when frozen.
  rb->isKinematic = false;
  steps(1);
  // A single step of gravity adds only a small speed, so anything slower than 0.5 shows that the
  // earlier fall of more than 3 was not restored.
  EXPECT_GT(rb->velocity.y, -0.5f);
  EXPECT_LT(crate->transform().position().y, frozenAt);
  seconds(3);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, MovedByCodeKeepsNoVelocityAndKinematicFollowsItsTransform) {
  GameObject* crate = dropBox(world, {0, 50, 0});
  auto* rb = crate->getComponent<Rigidbody>();
  seconds(1);
  ASSERT_LT(rb->velocity.y, -5.0f);
  // Writing the transform is the whole teleport; the step after it has to notice the change and
  // move the body there.
  crate->transform().setPosition({3, 20, 0});
  steps(1);
  EXPECT_NEAR(crate->transform().position().x, 3.0f, 1e-4f);
  EXPECT_GT(rb->velocity.y, -0.5f) << "teleport drops the fall speed";

  rb->isKinematic = true;
  steps(1);
  crate->transform().setPosition({-4, 2, 1});
  steps(2);
  EXPECT_EQ(crate->transform().position(), (Vec3{-4, 2, 1}));
  // The transform alone could be right while the collider stayed behind, so a ray from above
  // checks that the collider came along.
  auto hit = physics().raycast({-4, 10, 1}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, crate);
  EXPECT_EQ(hit->rigidbody, rb);
}

TEST_F(Bodies, GravityOffVelocityAndForces) {
  GameObject* a = dropBox(world, {0, 0, 0});
  auto* rb = a->getComponent<Rigidbody>();
  rb->useGravity = false;
  rb->velocity = {2, 0, 0};
  seconds(1);
  // 50 steps of 0.02 s at 2 units a second make 2 units.
  EXPECT_NEAR(a->transform().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(a->transform().position().y, 0.0f, 1e-4f);

  rb->velocity = {};
  // VelocityChange ignores mass and step length, so a force of 10 turns into a velocity of 10
  // after one step.
  rb->addForce({0, 0, 10}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(rb->velocity.z, 10.0f, 1e-3f);
}

TEST_F(Bodies, IgnoredLayerPairsPassThrough) {
  floor();
  // Set as (0, 9) and read back below as (9, 0): the order of the pair must not matter. Layer 0
  // against itself stays enabled, which keeps the solid crate on the floor.
  physics().ignoreLayerCollision(0, 9);
  GameObject* ghost = dropBox(world, {0, 2, 0});
  ghost->setLayer(9);
  GameObject* solid = dropBox(world, {3, 2, 0});
  seconds(2);
  EXPECT_LT(ghost->transform().position().y, -5.0f);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(physics().getIgnoreLayerCollision(9, 0));
  EXPECT_FALSE(physics().getIgnoreLayerCollision(0, 0));
}

// The level's colliders are boxed again only when code places them; one that stood still long
// enough to settle is still met where it is moved: a crate lands on a shelf slid under it, and
// a door swung into a crate asleep on the floor wakes no crate but still reports the contact.
TEST_F(Bodies, StaticCollidersMovedAfterStandingStillAreMetWhereTheyAre) {
  floor();
  GameObject* shelf = box("Shelf", {10, 2, 0}, {2, 0.2f, 2});
  GameObject* door = box("Door", {-10, 1, 0}, {0.2f, 2, 2});
  door->setTag("Door");
  GameObject* resting = dropBox(world, {-3, 0.5f, 0});
  auto* log = resting->addComponent<Recorder>();
  seconds(4);           // long enough for the crate to sleep and everything still to settle
  log->events.clear();  // its landing on the floor

  shelf->transform().setPosition({0, 2, 0});
  GameObject* falling = dropBox(world, {0, 4, 0});
  seconds(1.5f);
  EXPECT_NEAR(falling->transform().position().y, 2.6f, 0.05f) << "landed on the shelf";

  door->transform().setPosition({-3, 1, 0.9f});
  steps(2);
  EXPECT_EQ(log->events, (std::vector<std::string>{"hit:Door"}));
}

// The same input gives the same motion, step for step.
TEST_F(Bodies, RepeatableRuns) {
  // Captures nothing and makes registry, world and crates anew, so no state passes from one run to
  // the next.
  auto run = [] {
    TypeRegistry r;
    registerPhysicsTypes(r);
    World w(r);
    GameObject* f = w.createObject("Floor");
    f->transform().setPosition({0, -0.5f, 0});
    f->addComponent<BoxCollider>()->size = {40, 1, 40};
    std::vector<GameObject*> crates;
    for (int i = 0; i < 6; ++i) {
      // Each crate is shifted and tilted a little more than the one below, so the pile topples and
      // makes many contacts; the last one starts at (1.5, 6.5, 1).
      GameObject* c = dropBox(w, {0.3f * i, 1.0f + 1.1f * i, 0.2f * i});
      c->transform().setRotation(Quat::euler(10.0f * i, 20.0f * i, 0));
      crates.push_back(c);
    }
    for (int i = 0; i < 150; ++i) w.step(0.02);
    std::vector<float> out;
    for (auto* c : crates) {
      Vec3 p = c->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  // Compares the floats exactly, with no tolerance, so even a last-bit difference after 150 steps
  // fails.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine::test
