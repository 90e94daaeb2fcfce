#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "guards/awareness.h"
#include "guards/point.h"
#include "guards/sense_tuning.h"
#include "guards/shelter.h"
#include "guards/stealth_hud.h"
#include "guards/stealth_record.h"
#include "platform/engine/noise_board.h"
#include "platform/engine/settings.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "senses_fixture.h"

namespace heist::test {
namespace {

// ---- What a guard sees ------------------------------------------------------------------

struct SightCase {
  const char* name;
  engine::Vec3 player;  // the guard stands at the origin facing +Z
  bool day = true;
  enum Extra { None, Wall, ClosedDoor, OpenDoor, Sofa } extra = None;
  bool crouch = false, flashlight = false, torch = false;
  bool seen = false;
};

void PrintTo(const SightCase& c, std::ostream* os) {
  *os << c.name;
}

class Sight : public SensesTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(Sight, WhatTheGuardNotices) {
  const SightCase& c = GetParam();
  c.day ? daylight() : night();
  switch (c.extra) {
    case SightCase::Wall:
      wall("Wall", {0, 1.5f, 3}, {6, 3, 0.2f});
      break;
    case SightCase::ClosedDoor:
      wall("Door", {0, 1.1f, 3}, {1.2f, 2.2f, 0.1f});
      break;
    case SightCase::OpenDoor:
      wall("Door", {0, 1.1f, 3}, {1.2f, 2.2f, 0.1f})->setActive(false);
      break;
    // Low furniture: the guard looks over it at a standing player, not at a crouched one.
    case SightCase::Sofa:
      wall("Sofa", {0, 0.5f, 4}, {2, 1.0f, 0.8f});
      break;
    case SightCase::None:
      break;
  }
  GuardSenses* g = senseGuard("Guard", {0, 0, 0});
  if (c.torch) spot(&g->gameObject(), {0.3f, 1.3f, 0.2f}, 12, 8, 38, 1.1f);
  if (c.flashlight) {
    engine::Light* f = spot(&player->transform().find("Head")->gameObject(), {}, 0, 16, 44, 2.6f);
    visibility->flashlight = f;
  }
  if (c.crouch) {
    controller->ToggleCrouch();
    seconds(0.5);
  }
  placePlayer(c.player);
  seconds(1.0);
  EXPECT_EQ(g->awareness > 0, c.seen)
      << c.name << ": awareness " << g->awareness << ", visibility " << visibility->value;
  if (c.seen) {
    EXPECT_NEAR(flatDistance(g->lastKnown, c.player), 0, 0.3f);
  }
}

// By day a still player shows at about 0.6; crouched at about 0.3; in the night's dark at
// about 0.03, which only the flashlight in hand or a guard's torch lifts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sight,
    ::testing::Values(
        SightCase{"ahead 8 m", {0, 0, 8}, true, SightCase::None, false, false, false, true},
        SightCase{"ahead past the cone's reach",
                  {0, 0, 14},
                  true,
                  SightCase::None,
                  false,
                  false,
                  false,
                  false},
        SightCase{"behind 5 m", {0, 0, -5}, true, SightCase::None, false, false, false, false},
        SightCase{"beside 2.5 m, the side view",
                  {2.5f, 0, 0.2f},
                  true,
                  SightCase::None,
                  false,
                  false,
                  false,
                  true},
        SightCase{"beside 6 m", {6, 0, 0.2f}, true, SightCase::None, false, false, false, false},
        SightCase{"behind at arm's length",
                  {0, 0, -1.2f},
                  true,
                  SightCase::None,
                  false,
                  false,
                  false,
                  true},
        SightCase{"behind a wall", {0, 0, 6}, true, SightCase::Wall, false, false, false, false},
        SightCase{"behind a closed door",
                  {0, 0, 6},
                  true,
                  SightCase::ClosedDoor,
                  false,
                  false,
                  false,
                  false},
        SightCase{
            "behind an open door", {0, 0, 6}, true, SightCase::OpenDoor, false, false, false, true},
        SightCase{
            "standing behind a sofa", {0, 0, 5}, true, SightCase::Sofa, false, false, false, true},
        SightCase{
            "crouched behind a sofa", {0, 0, 5}, true, SightCase::Sofa, true, false, false, false},
        SightCase{
            "crouched 8 m ahead", {0, 0, 8}, true, SightCase::None, true, false, false, false},
        SightCase{"crouched 4 m ahead", {0, 0, 4}, true, SightCase::None, true, false, false, true},
        SightCase{
            "in the dark 4 m ahead", {0, 0, 4}, false, SightCase::None, false, false, false, false},
        SightCase{"in the dark with the flashlight",
                  {0, 0, 6},
                  false,
                  SightCase::None,
                  false,
                  true,
                  false,
                  true},
        SightCase{"at night in a guard's torch",
                  {0, 0, 4},
                  false,
                  SightCase::None,
                  false,
                  false,
                  true,
                  true}));

// ---- What a guard hears -----------------------------------------------------------------

struct NoiseCase {
  const char* what;
  float distance;  // behind the guard, out of its sight
  enum Between { Nothing, Wall, ClosedDoor, OpenDoor } between;
  bool heard;
};

void PrintTo(const NoiseCase& c, std::ostream* os) {
  static const char* const kBetween[] = {"", " behind a wall", " behind a closed door",
                                         " through an open door"};
  *os << c.what << " at " << c.distance << " m" << kBetween[c.between];
}

class Hearing : public SensesTest, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(Hearing, WhatReachesTheGuard) {
  const NoiseCase& c = GetParam();
  if (c.between == NoiseCase::Wall) wall("Wall", {0, 1.5f, -0.8f}, {8, 3, 0.2f});
  if (c.between == NoiseCase::ClosedDoor || c.between == NoiseCase::OpenDoor) {
    // A wall behind the guard with a doorway straight behind it, shut or not.
    wall("WallWest", {-2.6f, 1.5f, -0.8f}, {4, 3, 0.2f});
    wall("WallEast", {2.6f, 1.5f, -0.8f}, {4, 3, 0.2f});
    wall("Door", {0, 1.1f, -0.8f}, {1.2f, 2.2f, 0.1f})
        ->setActive(c.between == NoiseCase::ClosedDoor);
  }
  GuardSenses* g = senseGuard("Guard", {0, 0, 0});
  frames(2);
  const engine::Vec3 at{0, 0, -c.distance};
  // The radius passed is a fallback: the senses gave the board the tuned radius of each name.
  engine::makeNoise(world, at, c.what, 100);
  seconds(0.5);
  EXPECT_EQ(g->awareness > 0, c.heard) << "awareness " << g->awareness;
  if (c.heard) {
    EXPECT_NEAR(flatDistance(g->lastKnown, at), 0, 1e-3f);
    EXPECT_NE(g->state, GuardSenses::State::Unaware);
    EXPECT_LE(g->awareness, g->tuning().hearingCap);  // a noise alone never makes it Alert
  }
}

// Radii in the open: walk 2, run 9, landing 7, glass 16, a failed lock 8, a drop 6, the
// alarm 30; a wall or a closed door leaves 0.45 of it.
INSTANTIATE_TEST_SUITE_P(Cases, Hearing,
                         ::testing::Values(NoiseCase{"walk", 1.6f, NoiseCase::Nothing, true},
                                           NoiseCase{"walk", 3, NoiseCase::Nothing, false},
                                           NoiseCase{"run", 7, NoiseCase::Nothing, true},
                                           NoiseCase{"run", 7, NoiseCase::Wall, false},
                                           NoiseCase{"run", 3.5f, NoiseCase::Wall, true},
                                           NoiseCase{"run", 7, NoiseCase::ClosedDoor, false},
                                           NoiseCase{"run", 7, NoiseCase::OpenDoor, true},
                                           NoiseCase{"run", 3.5f, NoiseCase::ClosedDoor, true},
                                           NoiseCase{"land", 6, NoiseCase::Nothing, true},
                                           NoiseCase{"glass", 14, NoiseCase::Nothing, true},
                                           NoiseCase{"glass", 9, NoiseCase::Wall, false},
                                           NoiseCase{"lock", 7, NoiseCase::Nothing, true},
                                           NoiseCase{"lock", 5, NoiseCase::ClosedDoor, false},
                                           NoiseCase{"drop", 7, NoiseCase::Nothing, false},
                                           NoiseCase{"alarm", 28, NoiseCase::Nothing, true}));

// The player's feet: walking makes a little noise, running a lot, crouching none, and a
// drop from a height a thud.
TEST_F(SensesTest, ThePlayersFeetMakeTheirNoises) {
  player->addComponent<PlayerNoise>();
  placePlayer({0, 0, 10});
  auto& board = world.system<engine::NoiseBoard>();
  auto countOf = [&](std::string_view what, auto&& during) {
    const std::uint32_t before = board.latest();
    during();
    int n = 0;
    board.forEachSince(before, [&](const engine::Noise& noise) { n += noise.what == what; });
    return n;
  };
  controller->setScriptedMove({0, 1});
  EXPECT_GE(countOf("walk", [&] { seconds(2); }), 3);
  controller->ToggleRun();
  EXPECT_GE(countOf("run", [&] { seconds(2); }), 5);
  controller->ToggleRun();
  controller->ToggleCrouch();
  const std::uint32_t before = board.latest();
  seconds(2);
  EXPECT_EQ(board.latest(), before) << "crouch-walking is silent";
  controller->ToggleCrouch();
  controller->setScriptedMove({});
  seconds(0.5);
  placePlayer({0, 2.5f, 10});
  EXPECT_EQ(countOf("land", [&] { seconds(1.5); }), 1);
}

// ---- Awareness over time ----------------------------------------------------------------

TEST(AwarenessModel, RisesWithClarityHoldsThenFallsAndNoisesStopShortOfAlert) {
  const SenseTuning t;
  Awareness a;
  a.sense(t, 0.2f, 0.5f, 0);
  EXPECT_NEAR(a.value, t.riseRate * 0.5f * 0.2f, 1e-5f);
  for (int i = 0; i < 3; ++i) a.sense(t, 0.2f, 0.5f, 0);
  EXPECT_EQ(a.state, SenseState::Suspicious);
  const float held = a.value;
  a.sense(t, t.holdSeconds * 0.9f, 0, 0);
  EXPECT_FLOAT_EQ(a.value, held);  // it holds a while
  for (int i = 0; i < 30; ++i) a.sense(t, 0.2f, 0, 0);
  EXPECT_EQ(a.state, SenseState::Unaware);  // a glimpse forgotten
  EXPECT_FALSE(a.watchful);
  for (int i = 0; i < 20; ++i) a.sense(t, 0.2f, 0, 1);
  EXPECT_FLOAT_EQ(a.value, t.hearingCap);
  EXPECT_EQ(a.state, SenseState::Searching);
  EXPECT_EQ(a.highest, SenseState::Searching);
}

class Senses : public SensesTest {};

// Seen in the open: Suspicious, Searching, Alert, the chase and the alarm; then out of sight
// the guard loses the player, walks to where it last saw the player, looks round, gives up,
// goes back to its post and stays watchful.
TEST_F(Senses, SeenChasedLostSearchedAndBackMoreWatchful) {
  daylight();
  wall("Wall", {6, 1.5f, 8}, {0.2f, 3, 6});  // a place to hide behind
  engine::GameObject* zone = world.createObject("AlarmPoint");
  zone->transform().setPosition({-10, 1, -10});
  auto* alarm = zone->addComponent<point>();
  alarm->Siren = sound("Siren", false);
  GuardSenses* g = senseGuard("Guard", {0, 0, 0});
  alarm->follow = g->gameObject().getComponent<follow>();
  g->chaseSpeed = 0;  // it stays put, so the test moves only the player
  placePlayer({0, 0, 6});

  std::vector<GuardSenses::State> seen;
  const double tookAlert = until(
      [&] {
        if (seen.empty() || seen.back() != g->state) seen.push_back(g->state);
        return g->state == GuardSenses::State::Alert;
      },
      10);
  EXPECT_LT(tookAlert, 4.0);
  EXPECT_EQ(seen, (std::vector<GuardSenses::State>{
                      GuardSenses::State::Unaware, GuardSenses::State::Suspicious,
                      GuardSenses::State::Searching, GuardSenses::State::Alert}));
  frames(2);
  auto* f = g->gameObject().getComponent<follow>();
  EXPECT_EQ(f->FollwTransform.get(), player);
  EXPECT_TRUE(alarm->Siren->isPlaying()) << "the alarm sounds when the guard turns Alert";
  EXPECT_FALSE(world.system<StealthRecord>().ghost());

  // Hidden behind the wall, out of its light: lost after 4 s, then the search.
  const engine::Vec3 lastSeen = g->lastKnown;
  placePlayer({9, 0, 8});
  seconds(g->tuning().loseSeconds - 0.5);
  EXPECT_EQ(g->state, GuardSenses::State::Alert);
  seconds(1.0);
  EXPECT_EQ(g->state, GuardSenses::State::Searching);
  EXPECT_EQ(f->FollwTransform.get(), nullptr);
  until([&] { return g->mind().lookingRound(); }, 10);
  EXPECT_LT(flatDistance(g->transform().position(), lastSeen), 1.5f) << "went to the place";
  seconds(g->tuning().lookSeconds + 0.5);
  EXPECT_EQ(g->state, GuardSenses::State::Unaware);
  EXPECT_TRUE(g->watchful);
  until([&] { return flatDistance(g->transform().position(), {0, 0, 0}) < 1.0f; }, 15);
  EXPECT_LT(flatDistance(g->transform().position(), {0, 0, 0}), 1.0f) << "back at its post";
}

// Watchful, it sees wider: a player 55 degrees off its facing is outside the plain cone
// (45 either side) and beyond the side view, but inside the watchful one (60).
TEST_F(Senses, AWatchfulGuardSeesWider) {
  daylight();
  GuardSenses* g = senseGuard("Guard", {0, 0, 0});
  const float a = 55 * engine::kDeg2Rad;
  placePlayer({std::sin(a) * 6, 0, std::cos(a) * 6});
  g->lookAbout = 0;
  seconds(1);
  EXPECT_EQ(g->awareness, 0);
  g->watchful = true;
  seconds(1);
  EXPECT_GT(g->awareness, 0);
}

// The player walking into the guard's alarm makes it the alarm's chase: hiding no longer
// shakes it off, as the alarm's guard never stopped before.
TEST_F(Senses, AnAlarmThePlayerTripsIsTheAlarmsChase) {
  engine::GameObject* zone = world.createObject("AlarmPoint");
  zone->transform().setPosition({0, 1, -20});
  auto* trigger = zone->addComponent<engine::BoxCollider>();
  trigger->size = {2, 2, 2};
  trigger->isTrigger = true;
  auto* alarm = zone->addComponent<point>();
  alarm->Siren = sound("Siren", false);
  GuardSenses* g = senseGuard("Guard", {0, 0, 0});
  alarm->follow = g->gameObject().getComponent<follow>();
  seconds(1.2);  // the point has found the player
  placePlayer({0, 0, -20});
  frames(2);
  EXPECT_TRUE(g->tripped());
  EXPECT_EQ(g->state, GuardSenses::State::Alert);
  auto* f = g->gameObject().getComponent<follow>();
  EXPECT_FLOAT_EQ(f->speed, point::kAlarmSpeed);
  placePlayer({0, 0, 60});
  seconds(g->tuning().loseSeconds + 2);
  EXPECT_EQ(f->FollwTransform.get(), player);
  EXPECT_EQ(g->state, GuardSenses::State::Alert);
}

}  // namespace
}  // namespace heist::test

namespace heist::test {
namespace {

// A round through a door the player has not opened: the guard walks up to the shut door,
// waits there and turns back; once the door is open it walks through.
class Rounds : public SensesTest {
 protected:
  engine::GameObject* point(const std::string& route, engine::Vec3 at, int order, float wait) {
    engine::GameObject* o = world.createObject(route);
    o->transform().setPosition(at);
    auto* rp = o->addComponent<RoutePoint>();
    rp->order = order;
    rp->wait = wait;
    return o;
  }
};

TEST_F(Rounds, AShutDoorOnTheWayIsWaitedAtThenTheRoundTurnsBack) {
  // A wall across the yard at z = 5 with a doorway, shut by a locked door.
  wall("WallWest", {-10.75f, 1.5f, 5}, {18.5f, 3, 0.3f});
  wall("WallEast", {10.75f, 1.5f, 5}, {18.5f, 3, 0.3f});
  engine::GameObject* door = wall("Door", {0, 1.1f, 5}, {3, 2.2f, 0.3f});
  door->addComponent<engine::NavMeshObstacle>()->size = {3, 2.2f, 0.3f};
  door->addComponent<engine::Rigidbody>()->isKinematic = true;          // as a map's locked door
  world.find("Level")->getComponent<engine::NavMeshSurface>()->bake();  // with the wall and door
  point("Beat", {-6, 0, 0}, 0, 0);
  point("Beat", {0, 0, 10}, 1, 0);  // behind the door
  point("Beat", {6, 0, 0}, 2, 0);
  GuardSenses* g = senseGuard("Guard", {-6, 0, 0}, 0, "Beat");
  auto* round = g->gameObject().getComponent<GuardRound>();
  round->blockedWait = 2;

  float furthestZ = -100;
  bool turnedBack = false;
  for (int f = 0; f < 60 * 20; ++f) {
    frames(1);
    furthestZ = std::max(furthestZ, g->transform().position().z);
    if (round->direction == -1) turnedBack = true;
  }
  EXPECT_LT(furthestZ, 5.0f) << "never through the shut door";
  EXPECT_GT(furthestZ, 3.0f) << "walked up to it";
  EXPECT_TRUE(turnedBack);

  door->setActive(false);  // the player won the lock
  furthestZ = -100;
  for (int f = 0; f < 60 * 30; ++f) {
    frames(1);
    furthestZ = std::max(furthestZ, g->transform().position().z);
  }
  EXPECT_GT(furthestZ, 9.0f) << "through the open door to the point behind it";
}

// A guard on a round that heard something searches the place, gives up and takes up its round
// again, from the nearest point on, more watchful than before.
TEST_F(Rounds, AfterASearchTheGuardTakesUpItsRoundAgainMoreWatchful) {
  daylight();
  point("Beat", {-6, 0, 0}, 0, 1);
  point("Beat", {6, 0, 0}, 1, 1);
  GuardSenses* g = senseGuard("Guard", {-6, 0, 0}, 90, "Beat");
  seconds(2);
  const engine::Vec3 heardAt = g->transform().position() + engine::Vec3{0, 0, -2};
  engine::makeNoise(world, heardAt, "glass", 16);  // a pane breaking 2 m behind it
  until([&] { return g->state == GuardSenses::State::Searching; }, 2);
  ASSERT_EQ(g->state, GuardSenses::State::Searching);
  EXPECT_FALSE(g->watchful);
  until([&] { return g->state == GuardSenses::State::Unaware; }, 20);
  ASSERT_EQ(g->state, GuardSenses::State::Unaware);
  EXPECT_TRUE(g->watchful);
  float nearWest = 100, nearEast = 100;
  for (int f = 0; f < 60 * 25; ++f) {
    frames(1);
    nearWest = std::min(nearWest, flatDistance(g->transform().position(), {-6, 0, 0}));
    nearEast = std::min(nearEast, flatDistance(g->transform().position(), {6, 0, 0}));
  }
  EXPECT_LT(nearWest, 1.0f) << "back on its round: both ends of it";
  EXPECT_LT(nearEast, 1.0f);
  EXPECT_EQ(g->state, GuardSenses::State::Unaware);
}

}  // namespace
}  // namespace heist::test

namespace heist::test {
namespace {

// What the display shows: nothing over a guard that has noticed nothing; a "?" over one that
// wonders, at its place on the screen; a red "!" once it is Alert; an arrow at the edge for
// one out of view that is becoming aware; and the light meter following the visibility.
TEST_F(SensesTest, TheDisplayMarksEachGuardAndPointsToThoseOutOfView) {
  daylight();
  world.input().setScreenSize({1920, 1080});
  engine::GameObject* head = &player->transform().find("Head")->gameObject();
  head->addComponent<engine::Camera>();
  engine::GameObject* canvas = world.createObject("Display");
  canvas->addComponent<engine::Canvas>();
  engine::GameObject* hudObject = world.createObject("StealthHud", canvas);
  auto* hudView = hudObject->addComponent<StealthHud>();
  for (const char* clip : {"stealth wonder", "stealth search", "stealth alert"}) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = clip;
    c->samples.assign(engine::AudioClip::kSampleRate, 0.0f);
    world.system<engine::AudioLibrary>().add(c);
  }
  auto stepSounding = [&](SenseState s) {
    for (engine::AudioSource* a : hudObject->getComponents<engine::AudioSource>())
      if (a->clip == StealthHud::stepSound(s)) return a->isPlaying();
    return false;
  };
  GuardSenses* ahead = senseGuard("Ahead", {0, 0, 8}, 180);
  GuardSenses* behind = senseGuard("Behind", {0, 0, -8}, 0);
  ahead->lookAbout = behind->lookAbout = 0;
  placePlayer({0, 0, 0});
  frames(2);
  ASSERT_EQ(world.objectsNamed("Mark Ahead").size(), 1u);
  engine::GameObject* markAheadAll = world.objectsNamed("Mark Ahead")[0];
  EXPECT_FALSE(markAheadAll->activeSelf()) << "nothing noticed, nothing shown";

  // A dropped thing at the player's feet: both hear it and wonder.
  engine::makeNoise(world, {0, 0, -1}, "drop", 6);
  until([&] { return ahead->state == GuardSenses::State::Suspicious; }, 3);
  frames(1);
  EXPECT_TRUE(markAheadAll->activeSelf());
  auto* sign = world.objectsNamed("Sign")[0]->getComponent<engine::Text>();
  EXPECT_EQ(sign->text, "?");
  EXPECT_TRUE(stepSounding(SenseState::Suspicious)) << "a rising sound for the step up";
  EXPECT_FALSE(stepSounding(SenseState::Alert));
  const engine::Vec2 at = markAheadAll->getComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_NEAR(at.x, 960, 40) << "over the guard, in the middle of the view";
  EXPECT_TRUE(world.objectsNamed("Arrow Behind")[0]->activeSelf()) << "behind: an edge arrow";
  EXPECT_EQ(world.objectsNamed("Arrow Behind")[0]->getComponent<engine::Image>()->sprite,
            "stealth arrow down");

  until([&] { return ahead->state == GuardSenses::State::Alert; }, 10);
  frames(1);
  EXPECT_EQ(sign->text, "!");
  EXPECT_TRUE(stepSounding(SenseState::Alert));

  ASSERT_NE(hudView->meter.get(), nullptr);
  auto* fill = world.objectsNamed("Fill")[0]->getComponent<engine::Image>();
  EXPECT_NEAR(fill->fillAmount, visibility->value, 1e-4f);
}

}  // namespace
}  // namespace heist::test

namespace heist::test {
namespace {

// A guard whose map says its alarm sounds when it reaches the point runs there first; the
// siren sounds once it stands at the point, and then it comes back for the player.
TEST_F(Senses, AnAlarmRaisedWhenTheGuardReachesItSoundsThere) {
  daylight();
  engine::GameObject* zone = world.createObject("AlarmPoint");
  zone->transform().setPosition({-8, 1, 0});
  auto* alarm = zone->addComponent<point>();
  alarm->Siren = sound("Siren", false);
  GuardSenses* g = senseGuard("Guard", {0, 0, 0});
  g->alarm = GuardSenses::AlarmMode::WhenReached;
  alarm->follow = g->gameObject().getComponent<follow>();
  placePlayer({0, 0, 5});
  until([&] { return g->state == GuardSenses::State::Alert; }, 10);
  ASSERT_EQ(g->state, GuardSenses::State::Alert);
  frames(2);
  EXPECT_FALSE(alarm->Siren->isPlaying()) << "not before it gets there";
  EXPECT_EQ(g->gameObject().getComponent<follow>()->FollwTransform.get(), zone);
  until([&] { return alarm->Siren->isPlaying(); }, 10);
  EXPECT_TRUE(alarm->Siren->isPlaying());
  EXPECT_LT(flatDistance(g->transform().position(), zone->transform().position()), 2.0f);
  // Then back toward where it last knew the player.
  const float before = flatDistance(g->transform().position(), player->transform().position());
  seconds(2);
  EXPECT_LT(flatDistance(g->transform().position(), player->transform().position()), before - 2);
}

// The figures come from the one settings registry, each within its range.
TEST(SenseSettings, TheRegistryTunesTheSensesWithinTheirRanges) {
  engine::Settings settings;
  declareGuardsSettings(settings);
  EXPECT_FLOAT_EQ(readSenseTuning(settings).sightRange, 12);
  std::string error;
  ASSERT_TRUE(settings.applyOverride("guards.sight-range=20", error)) << error;
  ASSERT_TRUE(settings.applyOverride("noise.run=4.5", error)) << error;
  EXPECT_TRUE(settings.validate(error)) << error;
  const SenseTuning t = readSenseTuning(settings);
  EXPECT_FLOAT_EQ(t.sightRange, 20);
  EXPECT_FLOAT_EQ(t.runNoise, 4.5f);
  ASSERT_TRUE(settings.applyOverride("guards.sight-angle=400", error)) << error;
  EXPECT_FALSE(settings.validate(error));
  EXPECT_NE(error.find("guards.sight-angle"), std::string::npos) << error;
}

}  // namespace
}  // namespace heist::test

namespace heist::test {
namespace {

// A roof keeps the sun off whoever stands under it, as the rooms of a house are darker than
// its garden; walls and doors still stop the sight as before.
TEST_F(SensesTest, ARoofShadesThePlayerFromTheSun) {
  daylight();
  placePlayer({0, 0, 4});
  visibility->measure();
  const float open = visibility->light;
  engine::GameObject* roof = world.createObject("Roof");
  roof->transform().setPosition({0, 3.1f, 4});
  roof->transform().setLocalScale({8, 0.25f, 8});
  roof->addComponent<Shelter>();
  visibility->measure();
  EXPECT_LT(visibility->light, open - 0.2f) << "open " << open;
  roof->transform().setPosition({20, 3.1f, 4});  // beside the player: in the sun again
  visibility->measure();
  EXPECT_FLOAT_EQ(visibility->light, open);
}

}  // namespace
}  // namespace heist::test
