// The drawing components without a window: the main camera lookup, camera order and
// projection, the material colour and its per-renderer override, fog, and scene loading.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_types.h"

namespace {

using namespace engine;

// The registry is declared before the world, so it is destroyed after it, and the render types are
// registered before the world is built from that registry. A component type missing from
// registerRenderTypes would not be known to this world.
struct RenderWorld : ::testing::Test {
  TypeRegistry registry;
  std::unique_ptr<World> world;
  void SetUp() override {
    registerRenderTypes(registry);
    world = std::make_unique<World>(registry);
    world->log().setEcho(false);
  }
  // Creates a new object for each camera and returns the component as a borrowed pointer, which
  // the tests never delete. The object starts out active and the camera enabled; the tests switch
  // those off where they need to.
  Camera* camera(const char* name, const char* tag, float depth) {
    GameObject* o = world->createObject(name);
    o->setTag(tag);
    auto* c = o->addComponent<Camera>();
    c->depth = depth;
    return c;
  }
};

TEST_F(RenderWorld, MainCameraIsTheEnabledOneTaggedMainCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(*world), nullptr);
  camera("Overlay", "Untagged", 5);
  Camera* off = camera("Off", "MainCamera", 0);
  // Only the object is switched off here. The camera itself stays enabled and keeps its tag, so
  // the lookup has to check the object's active state as well.
  off->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(*world), nullptr);
  Camera* head = camera("Head", "MainCamera", 0);
  EXPECT_EQ(Camera::main(*world), head);
  // The opposite case to the one above: the object stays active and only the component is
  // disabled.
  head->setEnabled(false);
  EXPECT_EQ(Camera::main(*world), nullptr);
  // Off has been enabled and tagged since it was created, so waking its object is enough. The
  // answer must follow the present state on each call, not an earlier result.
  off->gameObject().setActive(true);
  EXPECT_EQ(Camera::main(*world), off);
}

TEST_F(RenderWorld, CamerasDrawLowestDepthFirstAndSkipDisabledOnes) {
  // The cameras are created with depths 2, -1, 0 and 0, so a list in creation order would fail.
  // Off shares depth 0 with Mid and would show up as a fourth entry if disabled cameras were kept.
  Camera* top = camera("Top", "Untagged", 2);
  Camera* base = camera("Base", "MainCamera", -1);
  Camera* off = camera("Off", "Untagged", 0);
  off->setEnabled(false);
  Camera* mid = camera("Mid", "Untagged", 0);
  std::vector<Camera*> order = Camera::allCameras(*world);
  EXPECT_EQ(order, (std::vector<Camera*>{base, mid, top}));
}

TEST_F(RenderWorld, WorldToScreenPointFollowsTheCameraPose) {
  Camera* c = camera("Cam", "MainCamera", 0);
  // The tangent of half of 90 degrees is 1, so the visible half-height at a given depth equals
  // that depth. The 200 by 100 screen has aspect 2, which makes the half-width twice the depth.
  c->fieldOfView = 90;
  c->transform().setPosition({0, 1, 0});
  Vec2 screen{200, 100};
  // The point lies straight ahead, so it lands at the middle of the screen, (100, 50). The
  // returned z is not a pixel value but the distance in front of the camera, here 10.
  Vec3 ahead = c->worldToScreenPoint({0, 1, 10}, screen);
  EXPECT_NEAR(ahead.x, 100, 1e-3);
  EXPECT_NEAR(ahead.y, 50, 1e-3);
  EXPECT_NEAR(ahead.z, 10, 1e-3);
  // 45 degrees up at fov 90 is the top edge; right at the aspect's width is the right edge.
  Vec3 corner = c->worldToScreenPoint({20, 11, 10}, screen);
  // Relative to the camera at height 1, the point is 20 right, 10 up and 10 ahead. At depth 10 the
  // half-width is 20 and the half-height 10, so both offsets reach the edge. The top edge being y
  // = 100 shows that screen y grows upwards.
  EXPECT_NEAR(corner.x, 200, 1e-2);
  EXPECT_NEAR(corner.y, 100, 1e-2);
  // A point behind the camera is still projected, and its negative z is how a caller tells it from
  // one in front.
  EXPECT_LT(c->worldToScreenPoint({0, 1, -5}, screen).z, 0);
  // Turned to look along +X, a point on +X is in the middle.
  c->transform().setRotation(Quat::euler(0, 90, 0));
  Vec3 side = c->worldToScreenPoint({10, 1, 0}, screen);
  EXPECT_NEAR(side.x, 100, 1e-2);
  EXPECT_NEAR(side.y, 50, 1e-2);
}

TEST_F(RenderWorld, ProjectionMatchesWorldToScreenPoint) {
  Camera* c = camera("Cam", "MainCamera", 0);
  c->transform().setPosition({1, 2, -3});
  c->transform().setRotation(Quat::euler(20, 30, 0));
  Vec2 screen{640, 360};
  Vec3 p{2, 1.5f, 4};
  // The view matrix is applied first and the projection second, so it stands on the right of the
  // product. The aspect is width over height, 640 / 360.
  Mat4 vp = c->projectionMatrix(screen.x / screen.y) * c->viewMatrix();
  // This multiplies rows 0, 1 and 3 of the matrix by the point with w = 1. Row 2 gives only depth,
  // which the comparison does not need.
  float cx = vp.at(0, 0) * p.x + vp.at(0, 1) * p.y + vp.at(0, 2) * p.z + vp.at(0, 3);
  float cy = vp.at(1, 0) * p.x + vp.at(1, 1) * p.y + vp.at(1, 2) * p.z + vp.at(1, 3);
  float cw = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
  Vec3 s = c->worldToScreenPoint(p, screen);
  // Dividing by w gives coordinates from -1 to 1 inside the view. Adding 1 and halving maps them
  // to 0 to 1, so -1 becomes pixel 0, 0 becomes 320 and 1 becomes 640 across the width.
  EXPECT_NEAR((cx / cw + 1) * 0.5f * screen.x, s.x, 1e-2);
  EXPECT_NEAR((cy / cw + 1) * 0.5f * screen.y, s.y, 1e-2);
}

TEST_F(RenderWorld, MaterialColourAndPropertyBlockOverride) {
  auto* r = world->createObject("Piece")->addComponent<MeshRenderer>();
  r->color = {0.2f, 0.3f, 0.4f, 1};
  // The material is held by value yet acts as a handle on the renderer: setting _Color through it
  // changes r->color below.
  Material m = r->material();
  EXPECT_TRUE(m.hasProperty("_Color"));
  EXPECT_FALSE(m.hasProperty("_MainTex"));
  EXPECT_EQ(m.getColor("_Color"), (Color{0.2f, 0.3f, 0.4f, 1}));
  m.setColor("_Color", Color::green());
  m.setColor("_Emission", Color::red());  // unknown: no effect
  EXPECT_EQ(r->color, Color::green());
  EXPECT_EQ(r->drawnColor(), Color::green());

  const int id = MeshRenderer::propertyToID("_Color");
  EXPECT_NE(id, 0);
  // Zero is the id of an unknown name, so a known property must never get it.
  EXPECT_EQ(MeshRenderer::propertyToID("_Nope"), 0);
  MaterialPropertyBlock block;
  block.setColor(id, Color::red());
  r->setPropertyBlock(block);
  EXPECT_EQ(r->drawnColor(), Color::red());
  EXPECT_EQ(r->color, Color::green());  // the material itself is untouched
  r->clearPropertyBlock();
  EXPECT_EQ(r->drawnColor(), Color::green());
}

TEST_F(RenderWorld, VisibilityNeedsAnEnabledRendererOnAnActiveObject) {
  GameObject* parent = world->createObject("Parent");
  auto* r = world->createObject("Child", parent)->addComponent<MeshRenderer>();
  EXPECT_TRUE(r->visible());
  r->setEnabled(false);
  EXPECT_FALSE(r->visible());
  r->setEnabled(true);
  // The child's own active flag is not touched; it becomes invisible through its parent.
  parent->setActive(false);
  EXPECT_FALSE(r->visible());
}

TEST(Fog, FactorByMode) {
  struct Case {
    FogMode mode;
    float distance, want;
  };
  Environment env;
  env.fog = true;
  env.fogDensity = 0.1f;
  env.fogStartDistance = 10;
  env.fogEndDistance = 30;
  // A factor of 1 means no fog and 0 means full fog. Linear at 20 gives (30 - 20) / (30 - 10) =
  // 0.5, and distances outside 10 to 30 are clamped to 1 or 0. At distance 10 the density product
  // is 0.1 * 10 = 1, whose square is also 1, so both exponential modes give exp(-1).
  for (Case c : {Case{FogMode::Linear, 5, 1}, Case{FogMode::Linear, 20, 0.5f},
                 Case{FogMode::Linear, 40, 0}, Case{FogMode::Exponential, 10, std::exp(-1.0f)},
                 Case{FogMode::ExponentialSquared, 10, std::exp(-1.0f)},
                 Case{FogMode::ExponentialSquared, 0, 1}}) {
    env.fogMode = c.mode;
    EXPECT_NEAR(env.fogFactor(c.distance), c.want, 1e-4)
        << static_cast<int>(c.mode) << " at " << c.distance;
  }
  // The mode is still ExponentialSquared from the last case, which would give practically 0 at
  // distance 1000, so the 1 comes from the switch alone.
  env.fog = false;
  EXPECT_EQ(env.fogFactor(1000), 1);
  // A linear fog whose start and end meet cuts off sharply rather than dividing by zero.
  env.fog = true;
  env.fogMode = FogMode::Linear;
  env.fogStartDistance = env.fogEndDistance = 10;
  EXPECT_EQ(env.fogFactor(5), 1);
  EXPECT_EQ(env.fogFactor(15), 0);
}

TEST_F(RenderWorld, TheFirstEnabledRenderSettingsIsInForce) {
  EXPECT_FALSE(RenderSettings::current(*world).fog);
  // This one is created first and has fog on. If disabled settings were not skipped, both the
  // ambient colour and the fog checks below would fail.
  auto* off = world->createObject("Off")->addComponent<RenderSettings>();
  off->fog = true;
  off->setEnabled(false);
  auto* on = world->createObject("On")->addComponent<RenderSettings>();
  on->ambientLight = Color::red();
  EXPECT_EQ(RenderSettings::current(*world).ambientLight, Color::red());
  EXPECT_FALSE(RenderSettings::current(*world).fog);
}

TEST_F(RenderWorld, FieldsReadFromSceneJsonByName) {
  auto* cam = world->createObject("Cam")->addComponent<Camera>();
  auto* light = world->createObject("Lamp")->addComponent<Light>();
  auto* mesh = world->createObject("Box")->addComponent<MeshRenderer>();
  LoadContext ctx(registry);
  std::string error;
  ASSERT_TRUE(registry.readFields(*cam,
                                  Json::parse(R"({"fieldOfView": 75, "clearFlags": "SolidColor",
      "backgroundColor": "#102030", "depth": 2})"),
                                  ctx, "cam", error))
      << error;
  ASSERT_TRUE(registry.readFields(
      *light, Json::parse(R"({"type": "Spot", "spotAngle": 40, "range": 12})"), ctx, "lamp", error))
      << error;
  ASSERT_TRUE(registry.readFields(*mesh, Json::parse(R"({"mesh": "Capsule", "color": [1, 0, 0]})"),
                                  ctx, "box", error))
      << error;
  EXPECT_EQ(cam->fieldOfView, 75);
  EXPECT_EQ(cam->clearFlags, CameraClear::SolidColor);
  EXPECT_EQ(cam->depth, 2);
  EXPECT_EQ(light->type, LightType::Spot);
  EXPECT_EQ(light->spotAngle, 40);
  EXPECT_EQ(mesh->mesh, MeshKind::Capsule);
  // Three numbers without an alpha must read as the same colour as Color::red().
  EXPECT_EQ(mesh->color, Color::red());
  // An unknown enum name is refused rather than replaced by a default, and the error joins the
  // label passed in with the field name, giving box/mesh.
  EXPECT_FALSE(registry.readFields(*mesh, Json::parse(R"({"mesh": "Teapot"})"), ctx, "box", error));
  EXPECT_NE(error.find("box/mesh"), std::string::npos) << error;
}

}  // namespace
