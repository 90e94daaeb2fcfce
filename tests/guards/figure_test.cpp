// How the guards look in motion: the walk's bob and swing, the turn toward the heading, the
// catch's camera shake and the alarm lamp that flashes while the siren sounds.
#include <algorithm>
#include <cmath>

#include "guards/camera_shake.h"
#include "guards/figure_gait.h"
#include "guards/point.h"
#include "guards/siren_lamp.h"
#include "guards_fixture.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace heist::test {
namespace {

float yawOf(engine::Vec3 v) {
  return std::atan2(v.x, v.z) * engine::kRad2Deg;
}
float angleBetween(float a, float b) {
  return std::fabs(std::remainder(a - b, 360.0f));
}

class Figures : public GuardsTest {
 protected:
  // A figure on its agent: a body pivot with legs and arms below it, as the templates have.
  FigureGait* walker(engine::Vec3 at, float speed) {
    engine::GameObject* g = guardObject("Walker", at, speed);
    auto* gait = g->addComponent<FigureGait>();
    engine::GameObject* body = world.createObject("Body", g);
    auto limb = [&](const char* name, engine::Vec3 p, float restPitch) {
      engine::GameObject* o = world.createObject(name, body);
      o->transform().setLocalPosition(p);
      o->transform().setLocalRotation(engine::Quat::euler(restPitch, 0, 0));
      return o;
    };
    gait->body = body;
    gait->leftLeg = limb("LeftLeg", {-0.1f, 0.9f, 0}, 0);
    gait->rightLeg = limb("RightLeg", {0.1f, 0.9f, 0}, 0);
    gait->leftArm = limb("LeftArm", {-0.27f, 1.47f, 0}, 0);
    gait->rightArm = limb("RightArm", {0.27f, 1.47f, 0}, -55);
    g->setActive(true);
    agent = g->getComponent<engine::NavMeshAgent>();
    return gait;
  }
  // The largest bob and leg swing over `s` seconds, and how often the legs crossed.
  struct Motion {
    float maxBob = 0, minBob = 1e9f, maxSwing = 0;
    int crossings = 0;
  };
  Motion watch(FigureGait* gait, double s) {
    Motion m;
    float last = gait->legSwing();
    for (int i = 0; i < static_cast<int>(s / kFrame); ++i) {
      frames(1);
      m.maxBob = std::max(m.maxBob, gait->bob());
      m.minBob = std::min(m.minBob, gait->bob());
      m.maxSwing = std::max(m.maxSwing, std::fabs(gait->legSwing()));
      if ((last < 0) != (gait->legSwing() < 0)) ++m.crossings;
      last = gait->legSwing();
    }
    return m;
  }
  engine::NavMeshAgent* agent = nullptr;
};

TEST_F(Figures, AFigureStandingStillNeitherBobsNorSwingsAndKeepsItsFacing) {
  FigureGait* gait = walker({0, 0, 0}, 1.5f);
  gait->transform().setRotation(engine::Quat::euler(0, 40, 0));
  Motion m = watch(gait, 1.0);
  EXPECT_EQ(m.maxBob, 0);
  EXPECT_EQ(m.maxSwing, 0);
  EXPECT_EQ(gait->body->transform().localPosition().y, 0);
  EXPECT_NEAR(angleBetween(yawOf(gait->transform().forward()), 40), 0, 0.01);
  // The agent no longer turns the figure: the gait does.
  EXPECT_FALSE(agent->updateRotation);
}

struct Pace {
  const char* name;
  float speed;
  float minStride, maxStride;
};

class FigurePaces : public Figures, public ::testing::WithParamInterface<Pace> {};

// Walking at a stroll or a run: the body bobs within its bounds (never below its rest
// height, never above twice the stroll's rise), the legs swing within twice their stroll
// angle and cross several times a second; a run swings wider and steps quicker than a stroll.
TEST_P(FigurePaces, WalkingBobsAndSwingsWithinBoundsThenSettles) {
  const Pace& p = GetParam();
  FigureGait* gait = walker({-10, 0, 0}, p.speed);
  agent->setDestination({10, 0, 0});
  seconds(1.0);  // up to speed
  Motion m = watch(gait, 2.0);
  EXPECT_GE(gait->stride(), p.minStride);
  EXPECT_LE(gait->stride(), p.maxStride);
  EXPECT_GE(m.minBob, 0);
  EXPECT_GT(m.maxBob, gait->bobHeight * 0.5f * p.minStride);
  EXPECT_LE(m.maxBob, gait->bobHeight * 2 + 1e-4f);
  EXPECT_GT(m.maxSwing, gait->swingAngle * 0.5f * p.minStride);
  EXPECT_LE(m.maxSwing, gait->swingAngle * 2 + 1e-3f);
  // Steps of about 0.7 m (longer at a run): at least a step and a half a second.
  EXPECT_GE(m.crossings, static_cast<int>(p.speed / 0.9f * 2));

  agent->isStopped = true;
  seconds(1.5);
  EXPECT_LT(gait->stride(), 0.01f);
  EXPECT_LT(gait->bob(), 1e-3f);
  EXPECT_LT(std::fabs(gait->legSwing()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Paces, FigurePaces,
                         ::testing::Values(Pace{"Stroll", 1.5f, 0.8f, 1.2f},
                                           Pace{"Run", 3.5f, 1.8f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Figures, ARunSwingsWiderAndStepsQuickerThanAStroll) {
  FigureGait* slow = walker({-10, 0, -6}, 1.5f);
  engine::NavMeshAgent* slowAgent = agent;
  FigureGait* fast = walker({-10, 0, 6}, 3.5f);
  slowAgent->setDestination({15, 0, -6});
  agent->setDestination({15, 0, 6});
  seconds(1.0);
  Motion ms, mf;
  for (int i = 0; i < 120; ++i) {
    float ls = slow->legSwing(), lf = fast->legSwing();
    frames(1);
    ms.maxSwing = std::max(ms.maxSwing, std::fabs(slow->legSwing()));
    mf.maxSwing = std::max(mf.maxSwing, std::fabs(fast->legSwing()));
    ms.maxBob = std::max(ms.maxBob, slow->bob());
    mf.maxBob = std::max(mf.maxBob, fast->bob());
    ms.crossings += (ls < 0) != (slow->legSwing() < 0);
    mf.crossings += (lf < 0) != (fast->legSwing() < 0);
  }
  EXPECT_GT(mf.maxSwing, ms.maxSwing * 1.4f);
  EXPECT_GT(mf.maxBob, ms.maxBob * 1.4f);
  EXPECT_GT(mf.crossings, ms.crossings);
}

TEST_F(Figures, TheFigureTurnsSmoothlyToFaceWhereItGoes) {
  FigureGait* gait = walker({0, 0, 0}, 2.0f);
  gait->transform().setRotation(engine::Quat::euler(0, 0, 0));  // facing +Z
  agent->setDestination({0, 0, -12});                           // behind it
  float last = yawOf(gait->transform().forward());
  float biggestStep = 0;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    float now = yawOf(gait->transform().forward());
    biggestStep = std::max(biggestStep, angleBetween(now, last));
    last = now;
  }
  engine::Vec3 v = agent->velocity();
  ASSERT_GT(v.length(), 1.0f);
  EXPECT_LT(angleBetween(yawOf(gait->transform().forward()), yawOf(v)), 5.0f);
  // A turn, not a snap: no frame turns it by more than a sixth of the half turn.
  EXPECT_LT(biggestStep, 30.0f);
  EXPECT_GT(biggestStep, 0.5f);
}

TEST_F(Figures, APausedFigureHoldsItsPose) {
  FigureGait* gait = walker({-10, 0, 0}, 1.5f);
  agent->setDestination({10, 0, 0});
  seconds(1.3);
  float bob = gait->bob(), swing = gait->legSwing();
  engine::Quat leg = gait->leftLeg->transform().localRotation();
  world.time().timeScale = 0;
  frames(30);
  EXPECT_EQ(gait->bob(), bob);
  EXPECT_EQ(gait->legSwing(), swing);
  EXPECT_EQ(gait->leftLeg->transform().localRotation().w, leg.w);
}

class Shake : public GuardsTest {
 protected:
  void SetUp() override {
    camera = world.createObject("Head", player);
    camera->transform().setLocalPosition({0, 1.6f, 0});
    shake = camera->addComponent<CameraShake>();
  }
  engine::GameObject* camera = nullptr;
  CameraShake* shake = nullptr;
};

// The catch jolts the camera for 0.4 s, never further than its strength, fading to nothing;
// the camera is back where its controller put it after every drawn frame.
TEST_F(Shake, TheCatchShakesTheCameraBrieflyWithinItsBoundsAndFadesOut) {
  follow* police = followGuard("Police", {0, 0, 6}, 3.5f);
  frames(10);
  EXPECT_EQ(shake->offset(), 0);
  ASSERT_LT(until([&] { return police->on; }, 5.0), 5.0);
  float first = 0, late = 0, biggest = 0;
  int shaken = 0;
  for (int i = 0; i < 40; ++i) {
    frames(1);
    biggest = std::max(biggest, shake->offset());
    if (shake->offset() > 0) ++shaken;
    if (i < 5) first = std::max(first, shake->offset());
    if (i >= 15 && i < 24) late = std::max(late, shake->offset());
    EXPECT_NEAR((camera->transform().localPosition() - engine::Vec3{0, 1.6f, 0}).length(), 0, 1e-5);
  }
  EXPECT_GT(biggest, 0.01f);
  EXPECT_LE(biggest, shake->strength + 1e-5f);
  EXPECT_LT(late, first);
  EXPECT_GE(shaken, 18);  // about 0.4 s at 60 frames a second
  EXPECT_LE(shaken, 25);
  EXPECT_EQ(shake->remaining(), 0);
  EXPECT_EQ(shake->offset(), 0);
}

TEST_F(Shake, NoShakeWhileGameTimeStandsAndItResumesAfter) {
  shake->Shake();
  frames(3);
  float left = shake->remaining();
  world.time().timeScale = 0;  // the pause
  frames(20);
  EXPECT_EQ(shake->offset(), 0);
  EXPECT_EQ(shake->remaining(), left);
  world.time().timeScale = 1;
  world.setSuspended(true);  // a full-screen ad
  frames(20);
  EXPECT_EQ(shake->offset(), 0);
  EXPECT_EQ(shake->remaining(), left);
  world.setSuspended(false);
  frames(1);
  EXPECT_GT(shake->offset(), 0);
  seconds(0.5);
  EXPECT_EQ(shake->remaining(), 0);
  EXPECT_NEAR((camera->transform().localPosition() - engine::Vec3{0, 1.6f, 0}).length(), 0, 1e-5);
}

// A camera not yet shown at the catch (the catch's own close-up) shakes once it shows.
TEST_F(Shake, ACameraShownAfterTheCatchStillShakes) {
  engine::GameObject* view = world.createObject("FaceView");
  auto* later = view->addComponent<CameraShake>();
  view->setActive(false);
  CameraShake::shakeAll(world);
  view->setActive(true);
  frames(1);
  EXPECT_GT(later->offset(), 0);
  EXPECT_GT(shake->offset(), 0);
}

class Siren : public GuardsTest {
 protected:
  void SetUp() override {
    police = followGuard("Police", {0, 0, -15}, 1.5f);
    player->transform().setPosition({10, 1, 5});
    engine::GameObject* zone = world.createObject("AlarmPoint");
    zone->transform().setPosition({0, 1, 5});
    auto* box = zone->addComponent<engine::BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    alarm = zone->addComponent<point>();
    alarm->follow = police;
    // The siren and its lamp stand apart from the point, which hides once raised.
    engine::GameObject* s = world.createObject("Siren");
    alarm->Siren = s->addComponent<engine::AudioSource>();
    alarm->Siren->playOnAwake = false;
    alarm->Siren->clip = "tone";
    alarm->Siren->setLoop(true);
    lamp = s->addComponent<SirenLamp>();
    engine::GameObject* glassObject = world.createObject("Lamp", s);
    lamp->lamp = glassObject->addComponent<engine::MeshRenderer>();
    lamp->light = world.createObject("Light", s)->addComponent<engine::Light>();
    lamp->light->type = engine::LightType::Point;
  }
  engine::Color glass() const { return lamp->lamp->drawnColor(); }
  follow* police = nullptr;
  point* alarm = nullptr;
  SirenLamp* lamp = nullptr;
};

TEST_F(Siren, TheLampFlashesRedAndBlueWhileTheSirenSoundsAndDarkensWhenItStops) {
  frames(5);
  EXPECT_FALSE(lamp->flashing());
  EXPECT_FALSE(lamp->light->enabled());
  EXPECT_FLOAT_EQ(glass().r, lamp->dark.r);

  seconds(1.1);  // the point has found the player
  player->transform().setPosition({0, 1, 5});
  frames(2);
  ASSERT_FALSE(alarm->gameObject().activeSelf());
  ASSERT_TRUE(alarm->Siren->isPlaying());
  int red = 0, blue = 0, switches = 0;
  bool was = lamp->showingRed();
  for (int i = 0; i < 72; ++i) {  // 1.2 s: two periods
    frames(1);
    ASSERT_TRUE(lamp->flashing());
    ASSERT_TRUE(lamp->light->enabled());
    engine::Color c = glass();
    if (lamp->showingRed()) {
      ++red;
      EXPECT_GT(c.r, 1.0f);  // glowing
      EXPECT_GT(lamp->light->color.r, lamp->light->color.b);
    } else {
      ++blue;
      EXPECT_GT(c.b, 1.0f);
      EXPECT_GT(lamp->light->color.b, lamp->light->color.r);
    }
    if (lamp->showingRed() != was) ++switches;
    was = lamp->showingRed();
  }
  EXPECT_NEAR(red, blue, 4);
  EXPECT_GE(switches, 3);

  alarm->Siren->stop();  // the failure screen stops every sound
  frames(1);
  EXPECT_FALSE(lamp->flashing());
  EXPECT_FALSE(lamp->light->enabled());
  EXPECT_FLOAT_EQ(glass().r, lamp->dark.r);
}

}  // namespace
}  // namespace heist::test
