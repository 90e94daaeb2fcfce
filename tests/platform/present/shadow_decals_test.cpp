// Contact shadows: where the decals go under furniture, guards, loot on a table and along the
// foot of walls, and what casts none (things held in the air, whole buildings, planes); which
// lamps a floor keeps.
#include <gtest/gtest.h>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/present/scene_snapshot.h"
#include "platform/present/shadow_decals.h"
#include "platform/render/render_types.h"

namespace {

using namespace engine;

struct ShadowWorld : ::testing::Test {
  TypeRegistry registry;
  std::unique_ptr<World> world;
  ShadowPlacer placer;
  std::vector<ShadowDecal> decals;
  GameObject* level = nullptr;
  void SetUp() override {
    registerRenderTypes(registry);
    world = std::make_unique<World>(registry);
    world->log().setEcho(false);
    level = world->createObject("Level");
  }
  MeshRenderer* box(const char* name, GameObject* parent, Vec3 at, Vec3 size) {
    auto* r = world->createObject(name, parent)->addComponent<MeshRenderer>();
    r->transform().setPosition(at);
    r->transform().setLocalScale(size);
    return r;
  }
  const ShadowDecal* near(float x, float z) const {
    for (const ShadowDecal& d : decals)
      if (std::abs(d.centre.x - x) < 0.05f && std::abs(d.centre.z - z) < 0.05f) return &d;
    return nullptr;
  }
};

TEST_F(ShadowWorld, EachThingStandingOnSomethingGetsOneDecalOnThatSurface) {
  // The level: a floor slab, a wall with its foot shaded.
  GameObject* geometry = world->createObject("Geometry", level);
  box("Floor", geometry, {0, -0.1f, 0}, {20, 0.2f, 20});
  box("Wall", geometry, {0, 1.5f, 9}, {20, 3, 2})->groundShade = true;
  // A table with a ring on it, a chair of a seat on four legs, a guard of a body and a head.
  GameObject* table = world->createObject("Table", level);
  box("Top", table, {2, 0.75f, 2}, {1.2f, 0.1f, 0.8f});
  box("Leg", table, {2, 0.35f, 2}, {0.1f, 0.7f, 0.1f});
  box("Ring", level, {2, 0.85f, 2}, {0.1f, 0.1f, 0.1f});
  GameObject* chair = world->createObject("Chair", level);
  box("Seat", chair, {-2, 0.45f, 0}, {0.5f, 0.08f, 0.5f});
  for (float dx : {-0.2f, 0.2f}) box("Leg", chair, {-2 + dx, 0.2f, 0}, {0.05f, 0.4f, 0.05f});
  GameObject* guard = world->createObject("Guard", level);
  box("Body", guard, {4, 0.9f, -3}, {0.5f, 1.8f, 0.5f});
  box("Head", guard, {4, 1.95f, -3}, {0.3f, 0.3f, 0.3f});
  // Held in the air, a lamp under the ceiling, a plane: none of them casts.
  box("Tool", level, {-4, 1.3f, -4}, {0.1f, 0.1f, 0.3f});
  box("Bulb", level, {0, 2.7f, 0}, {0.3f, 0.3f, 0.3f})->emissive = true;
  box("Rug", level, {6, 0.01f, 6}, {0.2f, 1, 0.2f})->mesh = MeshKind::Plane;

  placer.place(*world, decals);
  struct Case {
    const char* what;
    float x, z, surfaceY, halfX, halfZ;
  };
  const Case cases[] = {
      {"the table, on the floor", 2, 2, 0, 0.74f, 0.52f},
      {"the ring, on the table's top", 2, 2, 0.8f, 0.135f, 0.135f},
      {"the chair, legs and seat as one", -2, 0, 0, 0.355f, 0.355f},
      {"the guard, body and head as one", 4, -3, 0, 0.355f, 0.355f},
  };
  for (const Case& c : cases) {
    const ShadowDecal* found = nullptr;
    for (const ShadowDecal& d : decals)
      if (std::abs(d.centre.x - c.x) < 0.05f && std::abs(d.centre.z - c.z) < 0.05f &&
          std::abs(d.centre.y - c.surfaceY - ShadowPlacer::kLift) < 1e-3f)
        found = &d;
    ASSERT_NE(found, nullptr) << c.what;
    EXPECT_NEAR(found->halfX, c.halfX, 1e-3f) << c.what;
    EXPECT_NEAR(found->halfZ, c.halfZ, 1e-3f) << c.what;
    EXPECT_GT(found->strength, 0.3f) << c.what;
    EXPECT_GT(found->fade, 0) << c.what;
  }
  // The wall's strip: along its length, reaching past both faces, from its foot.
  const ShadowDecal* wall = near(0, 9);
  ASSERT_NE(wall, nullptr);
  EXPECT_NEAR(wall->centre.y, ShadowPlacer::kLift, 1e-4f);
  EXPECT_NEAR(wall->halfX, 10 + ShadowPlacer::kWallMargin, 1e-3f);
  EXPECT_NEAR(wall->halfZ, 1 + ShadowPlacer::kWallMargin, 1e-3f);
  EXPECT_FLOAT_EQ(wall->fade, ShadowPlacer::kWallMargin);
  // Four things and the wall; the tool, the bulb, the rug and the building itself cast none.
  EXPECT_EQ(decals.size(), 5u);
  EXPECT_EQ(near(-4, -4), nullptr);
  EXPECT_EQ(near(6, 6), nullptr);
}

TEST_F(ShadowWorld, ADecalFollowsItsObjectAndGoesWithIt) {
  box("Floor", level, {0, -0.1f, 0}, {20, 0.2f, 20});
  MeshRenderer* bag = box("Bag", nullptr, {1, 0.25f, 1}, {0.4f, 0.5f, 0.4f});
  placer.place(*world, decals);
  ASSERT_NE(near(1, 1), nullptr);
  // Lifted above the floor it lies on: the two never fight for the same depth.
  EXPECT_GT(near(1, 1)->centre.y, 0.005f);

  bag->transform().setPosition({-3, 0.25f, 2});
  placer.place(*world, decals);
  EXPECT_EQ(near(1, 1), nullptr);
  EXPECT_NE(near(-3, 2), nullptr);

  // Lifted off the floor it fades, and past the gap it casts nothing.
  bag->transform().setPosition({-3, 0.25f + 0.4f, 2});
  placer.place(*world, decals);
  ASSERT_NE(near(-3, 2), nullptr);
  EXPECT_LT(near(-3, 2)->strength, 0.5f);
  bag->transform().setPosition({-3, 0.25f + ShadowPlacer::kMaxGap + 0.1f, 2});
  placer.place(*world, decals);
  EXPECT_EQ(near(-3, 2), nullptr);

  bag->gameObject().setActive(false);
  placer.place(*world, decals);
  EXPECT_TRUE(decals.empty() || near(-3, 2) == nullptr);
}

TEST_F(ShadowWorld, TheSnapshotKeepsOnlyTheDecalsInsideTheView) {
  box("Floor", level, {0, -0.1f, 0}, {200, 0.2f, 200});
  box("Crate", nullptr, {0, 0.5f, 10}, {1, 1, 1});
  box("Behind", nullptr, {0, 0.5f, -10}, {1, 1, 1});
  Mat4 proj = Mat4::perspective(60, 16.0f / 9, 0.1f, 100);
  Mat4 view = Mat4::lookAt({0, 1.6f, 0}, {0, 1.6f, 1}, {0, 1, 0});
  ViewFrustum f = ViewFrustum::fromViewProjection(proj * view);
  SceneSnapshot snap;
  snap.collect(*world, {0, 1.6f, 0}, {&f, 2});
  ASSERT_EQ(snap.shadows.size(), 1u);
  EXPECT_NEAR(snap.shadows[0].centre.z, 10, 1e-3f);
}

TEST_F(ShadowWorld, ALampUnderTheCeilingLightsTheFloorBelowIt) {
  box("Floor", level, {10, -0.1f, 20}, {8, 0.2f, 2});
  auto* lamp = world->createObject("Room lamp")->addComponent<Light>();
  lamp->type = LightType::Point;
  lamp->intensity = 2.2f;
  lamp->range = 6.4f;
  lamp->transform().setPosition({12, 2.65f, 20});
  SceneSnapshot snap;
  snap.collect(*world, {14, 1.6f, 18}, {nullptr, 2});
  ASSERT_EQ(snap.lights.size(), 1u);
  EXPECT_EQ(snap.opaque[0][0].lights[0], 0);
}

TEST_F(ShadowWorld, ALongFloorKeepsTheLampsNearestTheEyeNotTheBrightestFarOnes) {
  // One slab under a row of rooms, a lamp in each; the brighter ones are far from the eye.
  box("Floor", level, {0, -0.1f, 0}, {40, 0.2f, 2});
  auto lamp = [&](float x, float intensity) {
    auto* l = world->createObject("Room lamp")->addComponent<Light>();
    l->type = LightType::Point;
    l->intensity = intensity;
    l->range = 6;
    l->transform().setPosition({x, 2.6f, 0});
  };
  lamp(-16, 3);
  lamp(-8, 3);
  lamp(12, 2);  // the room the eye stands in
  lamp(16, 3);
  SceneSnapshot snap;
  snap.collect(*world, {12, 1.6f, 0}, {nullptr, 1});
  const MeshInstance& floor = snap.opaque[0][0];
  ASSERT_GE(floor.lights[0], 0);
  EXPECT_FLOAT_EQ(snap.lights[static_cast<size_t>(floor.lights[0])].position.x, 12);
}

}  // namespace
