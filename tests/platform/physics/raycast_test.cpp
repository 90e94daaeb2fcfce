#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace engine::test {
namespace {

using Raycasts = PhysicsTest;

// A wall on layer 8 whose near face is 5 units in front of the origin, a pane on layer 9 at 3,
// and a trigger zone at 1.
struct RayCase {
  const char* what;
  float maxDistance;
  std::uint32_t mask;
  TriggerQuery triggers;
  const char* expect;  // name of the object hit, or "" for none
  // Not read when expect is "", so those rows leave it at 0.
  float distance;
};

TEST_F(Raycasts, NearestHitByMaskLengthAndTriggers) {
  // Each near face is the centre's z less half the depth: 5.5 - 0.5 = 5 here, 3.05 - 0.05 = 3 for
  // the pane and 1.5 - 0.5 = 1 for the zone.
  box("Wall", {0, 0, 5.5f}, {4, 4, 1}, 8);
  box("Pane", {0, 0, 3.05f}, {4, 4, 0.1f}, 9);
  box("Zone", {0, 0, 1.5f}, {4, 4, 1}, 0, true);
  steps(1);

  // A mask has one bit per layer number, so layer 8 is 1 << 8 = 256, and masks combine with |.
  const std::uint32_t wall = 1u << 8, pane = 1u << 9;
  const RayCase cases[] = {
      {"everything, unlimited", kInfinity, kAllLayers, TriggerQuery::UseGlobal, "Zone", 1.0f},
      {"triggers ignored", kInfinity, kAllLayers, TriggerQuery::Ignore, "Pane", 3.0f},
      {"pane masked out", kInfinity, wall, TriggerQuery::UseGlobal, "Wall", 5.0f},
      {"exactly at the limit", 5.0f, wall, TriggerQuery::UseGlobal, "Wall", 5.0f},
      {"just short of it", 4.98f, wall, TriggerQuery::UseGlobal, "", 0},
      {"pane within reach", 3.2f, wall | pane, TriggerQuery::Ignore, "Pane", 3.0f},
      {"no layers", kInfinity, 0, TriggerQuery::UseGlobal, "", 0},
      {"zero length", 0.0f, kAllLayers, TriggerQuery::Ignore, "", 0},
      {"negative length", -1.0f, kAllLayers, TriggerQuery::UseGlobal, "", 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
    if (std::string(c.expect).empty()) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), c.expect);
    EXPECT_EQ(hit->transform, &hit->gameObject->transform());
    // The ray starts at the origin along +Z with unit length, so the distance and the hit point's
    // z are the same number, and the face hit looks back along -Z.
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 2e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }

  // With length, mask and trigger handling left at their defaults, the trigger zone is reported
  // too, and the hits come nearest first.
  auto all = physics().raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject->name(), "Zone");
  EXPECT_EQ(all[1].gameObject->name(), "Pane");
  EXPECT_EQ(all[2].gameObject->name(), "Wall");
}

TEST_F(Raycasts, DisabledDeactivatedAndMovedColliders) {
  GameObject* post = box("Post", {0, 0, 4}, {1, 1, 1});
  auto* c = post->getComponent<BoxCollider>();
  // Runs a fresh query on every call, so each check below sees the collider's state at that
  // moment.
  auto cast = [&] { return physics().raycast({0, 0, 0}, {0, 0, 1}); };
  steps(1);
  ASSERT_TRUE(cast());

  // Switching off must show in the very next cast, with no step or sync between; switching back on
  // is given a step first.
  c->setEnabled(false);
  EXPECT_FALSE(cast()) << "a disabled collider takes no part";
  c->setEnabled(true);
  steps(1);
  EXPECT_TRUE(cast());

  post->setActive(false);
  EXPECT_FALSE(cast());
  post->setActive(true);

  post->transform().setPosition({0, 0, 8});
  // No step has run since the object was reactivated, so this one call has to bring in both its
  // return and its move. The near face is then at 8 - 0.5 = 7.5.
  physics().syncTransforms();
  auto hit = cast();
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.5f, 2e-3f);

  // A change of size or layer is picked up too.
  c->size = {1, 1, 3};
  post->setLayer(12);
  physics().syncTransforms();
  hit = cast();
  ASSERT_TRUE(hit);
  // The centre stays at 8 and half of the new depth of 3 is 1.5, which brings the near face to
  // 6.5.
  EXPECT_NEAR(hit->distance, 6.5f, 2e-3f);
  // The mask has every bit but 12 set, so a miss proves that the collider has left layer 0.
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, kInfinity, ~(1u << 12)));
}

// Static colliders are read again only when their transform changed: one that stood still
// for many steps still follows a parent moved, scaled or turned.
TEST_F(Raycasts, StaticCollidersFollowTheirParentAfterStandingStill) {
  GameObject* holder = world.createObject("Holder");
  GameObject* post = box("Post", {0, 0, 4}, {1, 1, 1});
  post->transform().setParent(&holder->transform());
  auto cast = [&] {
    return physics().raycast({0, 0, 0}, {0, 0, 1}, kInfinity, ~0u, TriggerQuery::Ignore);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    float distance;  // to the post's face
  } steps_[] = {
      {"standing still", [] {}, 3.5f},
      {"the parent moved",
       [&] {
         holder->transform().setPosition({0, 0, 2});
       },
       5.5f},
      {"the parent scaled",
       [&] {
         holder->transform().setLocalScale({1, 1, 2});
       },
       9.0f},
      {"the parent turned away", [&] { holder->transform().setRotation(Quat::euler(0, 90, 0)); },
       -1},
  };
  for (const Step& s : steps_) {
    SCOPED_TRACE(s.what);
    steps(30);  // long enough to be taken for standing still
    s.change();
    steps(1);
    auto hit = cast();
    if (s.distance < 0) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, s.distance, 2e-3f);
  }
}

// A collider that stood still long enough to be passed over by the step's sync still has any
// change to it seen at the next step: its size, its centre, its kind, its layer, a body.
TEST_F(Raycasts, AStandingColliderHasEveryChangeSeenAtTheNextStep) {
  struct Case {
    const char* what;
    std::function<void(GameObject&, BoxCollider&)> change;
    float distance;  // to the post's face along the ray, or < 0 for no hit
    int steps = 1;   // before the ray is cast
  } cases[] = {
      {"unchanged", [](GameObject&, BoxCollider&) {}, 3.5f},
      {"resized",
       [](GameObject&, BoxCollider& c) {
         c.size = {1, 1, 3};
       },
       2.5f},
      {"centred elsewhere",
       [](GameObject&, BoxCollider& c) {
         c.center = {0, 0, -1};
       },
       2.5f},
      {"made a trigger", [](GameObject&, BoxCollider& c) { c.isTrigger = true; }, -1},
      {"moved to a layer the ray leaves out", [](GameObject& o, BoxCollider&) { o.setLayer(12); },
       -1},
      {"given a body, so it falls away",
       [](GameObject& o, BoxCollider&) { o.addComponent<Rigidbody>(); }, -1, 60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GameObject* post = box("Post", {0, 0, 4}, {1, 1, 1});
    steps(30);
    k.change(*post, *post->getComponent<BoxCollider>());
    steps(k.steps);
    auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 10, ~(1u << 12), TriggerQuery::Ignore);
    if (k.distance < 0) {
      EXPECT_FALSE(hit);
    } else {
      ASSERT_TRUE(hit);
      EXPECT_NEAR(hit->distance, k.distance, 2e-3f);
    }
    world.destroy(post);
    steps(1);
  }
}

TEST_F(Raycasts, ShapesAndIgnoreRaycastLayer) {
  GameObject* ball = world.createObject("Ball");
  ball->transform().setPosition({0, 0, 10});
  ball->addComponent<SphereCollider>()->radius = 2;
  GameObject* pill = world.createObject("Pill");
  pill->transform().setPosition({5, 0, 10});
  pill->addComponent<CapsuleCollider>()->direction = 0;  // along X: 2 long, radius 0.5
  GameObject* hidden = box("Hidden", {0, 0, 2}, {1, 1, 1}, kIgnoreRaycastLayer);
  (void)hidden;
  steps(1);
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit) << "the default mask skips the ignore-ray-cast layer";
  EXPECT_EQ(hit->gameObject, ball);
  EXPECT_NEAR(hit->distance, 8.0f, 2e-3f);
  // The capsule spans x from 4 to 6. A ray at 4.3 is 0.7 from the centre and hits the rounded end;
  // one at 3.9 is 1.1 away and misses.
  hit = physics().raycast({4.3f, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit) << "the capsule reaches 1 unit either side of its centre";
  EXPECT_EQ(hit->gameObject, pill);
  EXPECT_FALSE(physics().raycast({3.9f, 0, 0}, {0, 0, 1}));
  // An explicit kAllLayers includes the layer that the default mask leaves out, so the hidden box,
  // nearer than the ball, is hit first.
  EXPECT_EQ(physics().raycast({0, 0, 0}, {0, 0, 1}, kInfinity, kAllLayers)->gameObject->name(),
            "Hidden");
}

TEST_F(Raycasts, MeshColliderFloorAndOverlapSphere) {
  GameObject* level = world.createObject("Level");
  auto* mesh = level->addComponent<MeshCollider>();
  mesh->addPlane({0, 0, 0}, {20, 20});
  // The box spans x 2 to 4 and y 0 to 2. The downward ray at x = 0 therefore passes it and meets
  // the plane 5 below, while the sideways ray at height 1 meets its face at x = 2.
  mesh->addBox({3, 1, 0}, {2, 2, 2});
  steps(1);
  auto down = physics().raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->distance, 5.0f, 2e-3f);
  EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
  auto side = physics().raycast({0, 1, 0}, {1, 0, 0});
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->distance, 2.0f, 2e-3f);

  box("Near", {0, 1, 2}, {1, 1, 1});
  box("Far", {0, 1, 9}, {1, 1, 1});
  // The two boxes were added after the last step, so the query itself must take them in. Near
  // starts at z = 1.5, inside the radius of 2; Far starts at 8.5.
  auto found = physics().overlapSphere({0, 1, 0}, 2.0f);
  ASSERT_EQ(found.size(), 2u);  // the level mesh and Near
  EXPECT_EQ(found[0]->gameObject().name(), "Level");
  EXPECT_EQ(found[1]->gameObject().name(), "Near");
}

TEST(ScreenRay, ThroughCentreAndCorners) {
  TypeRegistry r;
  World w(r);
  GameObject* cam = w.createObject("Camera");
  cam->transform().setPosition({1, 2, 3});
  cam->transform().setRotation(Quat::euler(0, 90, 0));  // looking along +X
  Ray centre = screenPointToRay(cam->transform(), 60, {800, 600}, {400, 300});
  EXPECT_EQ(centre.origin, (Vec3{1, 2, 3}));
  EXPECT_NEAR(centre.direction.x, 1.0f, 1e-5f);
  // The top edge of the screen is half the field of view above the axis.
  Ray top = screenPointToRay(cam->transform(), 60, {800, 600}, {400, 600});
  // Screen y counts upwards, so 600 is the top edge. For a unit direction the arcsine of y is the
  // angle above the horizon, here half of 60 degrees.
  EXPECT_NEAR(std::asin(top.direction.y) * kRad2Deg, 30.0f, 1e-3f);
  Ray right = screenPointToRay(cam->transform(), 60, {800, 600}, {800, 300});
  EXPECT_LT(right.direction.z, 0.0f) << "screen right is the camera's right (-Z here)";
}

}  // namespace
}  // namespace engine::test
