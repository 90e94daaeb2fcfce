// Primitive meshes, the normal matrix and what a frame collects for drawing, all on the CPU.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/present/mesh_builder.h"
#include "platform/present/scene_snapshot.h"
#include "platform/present/shader_source.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_types.h"

namespace {

using namespace engine;

// Each mesh is judged from its own vertices: a running minimum and maximum give its bounds, and a
// dot product per vertex tells which side its normal faces.
TEST(Meshes, EveryPrimitiveAtEveryDetailIsClosedOverItsBoundsWithOutwardUnitNormals) {
  for (MeshKind kind : {MeshKind::Box, MeshKind::Plane, MeshKind::Cylinder, MeshKind::Sphere,
                        MeshKind::Capsule, MeshKind::Wedge, MeshKind::Torus, MeshKind::Cone})
    for (int detail = 0; detail < kMeshDetails; ++detail) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " at detail " + std::to_string(detail));
      MeshData m = buildMesh(kind, detail);
      ASSERT_FALSE(m.indices.empty());
      EXPECT_EQ(m.indices.size() % 3, 0u);
      for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
      Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
      for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(v.normal.length(), 1, 1e-4);
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
        // Outward: the normal never points back at the centre axis.
        // (A ring's normals point away from its tube's centre line.)
        Vec3 tube = Vec3{v.position.x, 0, v.position.z}.normalized() * 0.375f;
        // A plane has no inside, so its normal is held against straight up. For the torus the
        // vertex is flattened to y = 0 and moved to radius 0.375, onto the tube's centre line: a
        // vertex at (0.5, 0, 0) gives (0.375, 0, 0) and an outward direction of (0.125, 0, 0). The
        // rest measure from the origin.
        Vec3 out = kind == MeshKind::Plane   ? Vec3{0, 1, 0}
                   : kind == MeshKind::Torus ? v.position - tube
                                             : v.position;
        EXPECT_GE(dot(v.normal, out), -1e-4f);
      }
      Vec3 half = MeshRenderer::localHalfExtents(kind);
      EXPECT_NEAR(hi.x, half.x, 1e-3);
      EXPECT_NEAR(-lo.x, half.x, 1e-3);
      EXPECT_NEAR(hi.y, half.y, 1e-3);
      EXPECT_NEAR(hi.z, half.z, 1e-2);
    }
}

TEST(NormalMatrix, KeepsNormalsPerpendicularUnderNonUniformScale) {
  // Scale alone shows why normals need their own matrix: the tangent (1, 1, 0) becomes (4, 1, 0),
  // and the normal (1, -1, 0) scaled the same way becomes (4, -1, 0), a dot product of 15.
  // Dividing by the scale instead gives (0.25, -1, 0) and a dot product of 0. The 30 degree turn
  // changes neither.
  Mat4 model = Mat4::trs({1, 2, 3}, Quat::euler(0, 30, 0), {4, 1, 0.5f});
  float n[9];
  normalMatrix(model, n);
  // A slanted face's tangent and normal in local space.
  Vec3 tangent{1, 1, 0}, normal{1, -1, 0};
  auto apply3 = [&](Vec3 v) {
    return Vec3{model.at(0, 0) * v.x + model.at(0, 1) * v.y + model.at(0, 2) * v.z,
                model.at(1, 0) * v.x + model.at(1, 1) * v.y + model.at(1, 2) * v.z,
                model.at(2, 0) * v.x + model.at(2, 1) * v.y + model.at(2, 2) * v.z};
  };
  Vec3 t = apply3(tangent);
  // The nine floats are stored column by column, so the entries of one row lie three apart.
  Vec3 nn{n[0] * normal.x + n[3] * normal.y + n[6] * normal.z,
          n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
          n[2] * normal.x + n[5] * normal.y + n[8] * normal.z};
  EXPECT_NEAR(dot(t, nn), 0, 1e-4);
}

TEST(ShaderSource, OneBodyTwoVersionLines) {
  std::string desktop =
      shaderSource("void main() {}\n", GlDialect::DesktopCore33, ShaderStage::Fragment);
  std::string phone = shaderSource("void main() {}\n", GlDialect::Es30, ShaderStage::Fragment);
  // Searching backwards from position 0 can match only at the very start, where GLSL wants its
  // version line.
  EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u);
  EXPECT_EQ(phone.rfind("#version 300 es\n", 0), 0u);
  // GLSL ES gives floats no default precision in a fragment shader, so the phone's text has to
  // state one.
  EXPECT_NE(phone.find("precision highp float;"), std::string::npos);
  EXPECT_EQ(desktop.find("precision"), std::string::npos);
  EXPECT_NE(desktop.find("void main() {}"), std::string::npos);
  EXPECT_NE(phone.find("void main() {}"), std::string::npos);
}

// Gives each test an empty world with the render types registered before any component is added.
// The registry is declared ahead of the world so that it is destroyed after it.
struct SnapshotWorld : ::testing::Test {
  TypeRegistry registry;
  std::unique_ptr<World> world;
  SceneSnapshot snap;
  void SetUp() override {
    registerRenderTypes(registry);
    world = std::make_unique<World>(registry);
    world->log().setEcho(false);
  }
  MeshRenderer* mesh(const char* name, MeshKind kind, Color c, GameObject* parent = nullptr) {
    auto* r = world->createObject(name, parent)->addComponent<MeshRenderer>();
    r->mesh = kind;
    r->color = c;
    return r;
  }
  Light* light(LightType type, float intensity, Vec3 at = {}) {
    auto* l = world->createObject("Light")->addComponent<Light>();
    l->type = type;
    l->intensity = intensity;
    l->transform().setPosition(at);
    return l;
  }
};

TEST_F(SnapshotWorld, OnlyVisibleRenderersAreDrawnGroupedByKindAndOpacity) {
  GameObject* parent = world->createObject("Room");
  mesh("Wall", MeshKind::Box, Color::white(), parent);
  mesh("Ball", MeshKind::Sphere, Color::red());
  mesh("Glass", MeshKind::Box, {1, 1, 1, 0.5f});
  mesh("Invisible", MeshKind::Box, {1, 1, 1, 0});
  mesh("Off", MeshKind::Capsule, Color::white())->setEnabled(false);
  // The child's own renderer stays enabled; it is the parent, switched off after the child was
  // made, that hides it.
  GameObject* hidden = world->createObject("Hidden");
  mesh("Child", MeshKind::Cylinder, Color::white(), hidden);
  hidden->setActive(false);
  MeshRenderer* tinted = mesh("Tinted", MeshKind::Plane, Color::white());
  MaterialPropertyBlock block;
  block.setColor(MeshRenderer::propertyToID("_Color"), Color::green());
  tinted->setPropertyBlock(block);

  snap.collect(*world, {});
  // Seven renderers are made and four are drawn: Wall, Ball, Glass and Tinted. Invisible, Off and
  // Child each drop out for a different reason.
  EXPECT_EQ(snap.instanceCount(), 4u);
  EXPECT_EQ(snap.opaque[static_cast<size_t>(MeshKind::Box)].size(), 1u);
  EXPECT_EQ(snap.transparent[static_cast<size_t>(MeshKind::Box)].size(), 1u);
  EXPECT_EQ(snap.opaque[static_cast<size_t>(MeshKind::Sphere)].size(), 1u);
  EXPECT_TRUE(snap.opaque[static_cast<size_t>(MeshKind::Capsule)].empty());
  EXPECT_TRUE(snap.opaque[static_cast<size_t>(MeshKind::Cylinder)].empty());
  ASSERT_EQ(snap.opaque[static_cast<size_t>(MeshKind::Plane)].size(), 1u);
  EXPECT_EQ(snap.opaque[static_cast<size_t>(MeshKind::Plane)][0].color, Color::green());

  // The model matrix follows the parent.
  parent->transform().setPosition({5, 0, 0});
  snap.collect(*world, {});
  // The matrix is stored column by column, so entry 12 is the x translation. The wall is at index
  // 0 because the glass box sits in the transparent list.
  EXPECT_FLOAT_EQ(snap.opaque[static_cast<size_t>(MeshKind::Box)][0].model[12], 5);
}

TEST_F(SnapshotWorld, TheBrightestDirectionalLightIsTheSunAndSwitchedOffLightsGiveNone) {
  // The dimmer light is made first, so simply taking the first directional light would fail.
  light(LightType::Directional, 0.3f);
  Light* sun = light(LightType::Directional, 1.2f);
  sun->transform().setRotation(Quat::euler(90, 0, 0));
  Light* flashlight = light(LightType::Spot, 2);
  flashlight->setEnabled(false);  // the flashlight off
  snap.collect(*world, {});
  ASSERT_TRUE(snap.hasSun);
  EXPECT_NEAR(snap.sunColor.r, 1.2f, 1e-5);
  EXPECT_NEAR(snap.sunDirection.y, -1, 1e-5);  // pitched 90 degrees: straight down
  EXPECT_TRUE(snap.lights.empty());
  flashlight->setEnabled(true);
  snap.collect(*world, {});
  ASSERT_EQ(snap.lights.size(), 1u);
  EXPECT_EQ(snap.lights[0].type, LightType::Spot);
  // Cosines fall as angles grow, so the narrower inner cone has the larger value.
  EXPECT_GT(snap.lights[0].cosInner, snap.lights[0].cosOuter);
}

TEST_F(SnapshotWorld, ManyLocalLightsKeepTheNearestToTheEye) {
  // The lights stand at x = 0, 10, 20 and so on with the eye at 200, so the four too many are
  // those at 0 to 30 and the lowest x kept is 40. The row ends at (kMaxLocalLights + 3) * 10: with
  // a limit above 33 that end would be as far from the eye as the light at 30, and the expected 40
  // would no longer hold.
  for (int i = 0; i < kMaxLocalLights + 4; ++i)
    light(LightType::Point, 1, {static_cast<float>(i * 10), 0, 0});
  snap.collect(*world, {200, 0, 0});
  ASSERT_EQ(snap.lights.size(), static_cast<size_t>(kMaxLocalLights));
  for (const LocalLight& l : snap.lights) EXPECT_GE(l.position.x, 40);  // the far ones dropped
}

// Back faces are skipped when drawing closed meshes: every triangle must wind
// counter-clockwise seen from outside, or a face would vanish.
TEST(Meshes, ClosedPrimitivesWindTheirTrianglesOutwardsAtEveryDetail) {
  for (MeshKind kind : {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Capsule,
                        MeshKind::Wedge, MeshKind::Torus})
    for (int detail = 0; detail < kMeshDetails; ++detail) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " at detail " + std::to_string(detail));
      MeshData m = buildMesh(kind, detail);
      for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        // For corners (0, 0, 0), (1, 0, 0), (0, 1, 0) the cross product is (0, 0, 1), pointing at
        // a viewer who sees them run counter-clockwise. Swapping two corners flips it.
        Vec3 face = cross(b.position - a.position, c.position - a.position);
        // The length is twice the triangle's area; with almost none, the direction is mere
        // rounding noise.
        if (face.length() < 1e-7f) continue;  // a sliver at a pole
        Vec3 normal = a.normal + b.normal + c.normal;
        ASSERT_GT(dot(face, normal), 0) << "triangle " << i / 3;
      }
    }
}

// A curved mesh seen small is drawn with fewer facets, never so few that a facet's middle lies
// more than half a pixel inside the true outline; boxes, planes and wedges have one shape.
TEST(Meshes, ACurvedMeshSeenSmallTakesTheCoarsestShapeThatStillHoldsItsOutline) {
  for (MeshKind kind :
       {MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Torus, MeshKind::Cone})
    for (int detail = 1; detail < kMeshDetails; ++detail)
      EXPECT_LT(buildMesh(kind, detail).indices.size(), buildMesh(kind, detail - 1).indices.size())
          << static_cast<int>(kind) << " at detail " << detail;

  // Pixels covered by one metre at a distance of one metre: half of the 360 lines over the tangent
  // of 30 degrees is 180 / 0.577, about 312. At 10 m a metre covers about 31.
  const float ppm = 312;  // 360 lines at a 60 degree view
  struct Case {
    const char* name;
    MeshKind kind;
    Vec3 at;
    Vec3 scale;
    int detail;
  };
  // Detail 0 is the finest. The pole and the capsule are both thin, yet only the pole goes coarse:
  // its girth scale of 0.1 at 30 m comes to 0.1 * 312 / 30, about 1 pixel, while the capsule's
  // ends also stretch with its height scale, 4 * 312 / 10 or about 125 pixels.
  const Case cases[] = {
      {"a ball at arm's length", MeshKind::Sphere, {0, 0, 1}, {1, 1, 1}, 0},
      {"a ball 12 m off (13 px across its radius)", MeshKind::Sphere, {0, 0, 12.5f}, {1, 1, 1}, 1},
      {"a ball 60 m off", MeshKind::Sphere, {0, 0, 60}, {1, 1, 1}, kMeshDetails - 1},
      {"the eye inside a big drum", MeshKind::Cylinder, {0, 0, 0}, {4, 2, 4}, 0},
      {"a tall thin pole: its girth counts, not its height",
       MeshKind::Cylinder,
       {0, 0, 30},
       {0.1f, 10, 0.1f},
       kMeshDetails - 1},
      {"a flat wide disc: its girth counts, not its thickness",
       MeshKind::Cylinder,
       {0, 0, 8},
       {3, 0.05f, 3},
       0},
      {"a capsule stretched tall: its ends round both ways",
       MeshKind::Capsule,
       {0, 0, 10},
       {0.2f, 4, 0.2f},
       0},
      {"a box far off keeps its one shape", MeshKind::Box, {0, 0, 500}, {1, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    Mat4 model = Mat4::trs(c.at, Quat{}, c.scale);
    EXPECT_EQ(meshDetail(c.kind, model, {0, 0, 0}, ppm), c.detail) << c.name;
  }
}

TEST_F(SnapshotWorld, MeshesAndLightsOutsideTheViewAreLeftOut) {
  // A camera at the origin looking along +Z with a 60 degree view.
  Mat4 proj = Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 100);
  Mat4 view = Mat4::lookAt({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  ViewFrustum frustum = ViewFrustum::fromViewProjection(proj * view);
  struct Case {
    const char* name;
    Vec3 at;
    Vec3 scale;
    bool seen;
  };
  // At 10 m the view reaches about 10.3 to each side, 10 * tan(30 degrees) * 16 / 9. The long wall
  // shares its centre, x = -40, with the box that is dropped, but it is 70 long and ends at x =
  // -5, inside the view. Testing centres alone would lose it.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind", {0, 0, -10}, {1, 1, 1}, false},
      {"far left", {-40, 0, 10}, {1, 1, 1}, false},
      {"a long wall reaching in from the left", {-40, 0, 10}, {70, 3, 1}, true},
      {"beyond the far plane", {0, 0, 150}, {1, 1, 1}, false},
      {"straddling the near plane", {0, 0, 0}, {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    MeshRenderer* r = mesh(c.name, MeshKind::Box, Color::white());
    r->transform().setPosition(c.at);
    r->transform().setLocalScale(c.scale);
  }
  // Its reach ends at z = -25, still behind the eye, while the next light reaches from -3 to z =
  // 7.
  Light* behind = light(LightType::Point, 1, {0, 0, -30});
  behind->range = 5;
  Light* reaching = light(LightType::Point, 1, {0, 0, -3});
  reaching->range = 10;  // behind the eye, but it lights what is ahead
  snap.collect(*world, {}, {&frustum, 4});
  size_t seen = 0;
  for (const Case& c : cases) seen += c.seen;
  EXPECT_EQ(snap.opaque[0].size(), seen);
  EXPECT_EQ(snap.culledCount(), std::size(cases) - seen);
  ASSERT_EQ(snap.lights.size(), 1u);
  EXPECT_FLOAT_EQ(snap.lights[0].position.z, -3);
}

TEST_F(SnapshotWorld, EachMeshKeepsTheStrongestLightsThatReachIt) {
  MeshRenderer* box = mesh("Box", MeshKind::Box, Color::white());
  box->transform().setPosition({0, 0, 0});
  auto point = [&](float x, float intensity, float range) {
    Light* l = light(LightType::Point, intensity, {x, 0, 0});
    l->range = range;
    return l;
  };
  point(2, 1, 5);     // near and bright
  point(4, 0.2f, 5);  // dim
  point(20, 5, 5);    // out of reach
  // Further off than the light at x = 2 but stronger at the box, so distance alone must not decide
  // the order.
  point(3, 3, 6);     // brightest
  Light* spot = light(LightType::Spot, 2, {0, 0, -3});
  spot->range = 10;
  spot->spotAngle = 30;
  // Unturned, a spot shines along +Z, which from z = -3 is towards the box; the box stays within
  // its range but leaves its cone.
  spot->transform().setRotation(Quat::euler(0, 180, 0));  // shining away from the box
  snap.collect(*world, {}, {nullptr, 2});
  const MeshInstance& inst = snap.opaque[0][0];
  // A place holds an index into snap.lights, or -1 when empty. This one must be filled before at()
  // reads it, since -1 cast to size_t would point far past the list.
  ASSERT_GE(inst.lights[1], 0);
  EXPECT_EQ(inst.lights[2], -1);
  auto at = [&](int i) { return snap.lights[static_cast<size_t>(inst.lights[i])].position.x; };
  EXPECT_FLOAT_EQ(at(0), 3);
  EXPECT_FLOAT_EQ(at(1), 2);

  // Turned towards the box, the spot reaches it; four places take everything in reach.
  spot->transform().setRotation(Quat::euler(0, 0, 0));
  snap.collect(*world, {}, {nullptr, 4});
  // Taken anew, as collect has refilled the lists and the earlier reference may no longer be
  // valid.
  const MeshInstance& all = snap.opaque[0][0];
  int n = 0;
  bool spotIn = false;
  for (float f : all.lights)
    if (f >= 0) {
      ++n;
      spotIn |= snap.lights[static_cast<size_t>(f)].type == LightType::Spot;
    }
  // The points at 2, 3 and 4 and the spot; the point at 20 has a range of 5.
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(spotIn);
}

TEST(RenderQuality, EachLevelCostsMoreThanTheOneBelowAndOutOfRangeLevelsClamp) {
  RenderQuality low = RenderQuality::forLevel(0), mid = RenderQuality::forLevel(1),
                high = RenderQuality::forLevel(2);
  EXPECT_LT(low.resolutionScale, mid.resolutionScale);
  EXPECT_LT(mid.resolutionScale, high.resolutionScale);
  EXPECT_FLOAT_EQ(high.resolutionScale, 1);
  EXPECT_LE(low.lightsPerObject, mid.lightsPerObject);
  EXPECT_LE(mid.lightsPerObject, high.lightsPerObject);
  // An instance has room for kLightsPerInstance indices, so no level may ask for more.
  EXPECT_LE(high.lightsPerObject, kLightsPerInstance);
  EXPECT_LT(low.textureSize, high.textureSize);
  // Fails only if the low level is smooth while the high one is not.
  EXPECT_TRUE(high.smoothSurfaces || !low.smoothSurfaces);  // never smoother below
  // The contact shadows and the darkened wall feet hold at every level.
  EXPECT_TRUE(low.ambientOcclusion && mid.ambientOcclusion && high.ambientOcclusion);
  EXPECT_EQ(RenderQuality::forLevel(-3).level, 0);
  EXPECT_EQ(RenderQuality::forLevel(7).level, 2);
}

}  // namespace
