/*
 * Checks what happens when something reaches an alarm point, and when something bumps a pane or a
 * block. The alarm tests place one guard, a trigger box, a siren and a hidden figure, move the
 * player or a "cube" object into the box, and read the guard's target, speed and enabled state
 * after a few frames. Timing matters: the point has not found the player after 0.5 s but has after
 * 1.1 s, and it hands the guard whatever it holds at that moment. The contact tests let real
 * bodies fall or push, so physics reports the hits.
 */
#include "guards/glass.h"
#include "guards/near.h"
#include "guards/point.h"
#include "guards_fixture.h"
#include "platform/physics/rigidbody.h"

namespace heist::test {
namespace {

class Alarm : public GuardsTest {
 protected:
  // A point at (0, 0, 5) with its own siren and a hidden guard figure.
  point* alarmPoint(point::State state, bool withSiren = true) {
    engine::GameObject* o = world.createObject("AlarmPoint");
    o->transform().setPosition({0, 1, 5});
    auto* zone = o->addComponent<engine::BoxCollider>();
    zone->size = {2, 2, 2};
    zone->isTrigger = true;
    auto* p = o->addComponent<point>();
    p->state = state;
    p->follow = police;
    if (withSiren) p->Siren = sound("Siren", false);
    // Each call replaces figure, so it refers to the figure of the point made last.
    figure = world.createObject("PoliceFigure");
    figure->setActive(false);
    p->guard = figure;
    return p;
  }
  void SetUp() override {
    police = followGuard("Police", {0, 0, -15}, 1.5f);
    // The player waits 10 units to the side, well outside the box, so no alarm is raised until
    // walkIn().
    player->transform().setPosition({10, 1, 5});
  }
  void walkIn() {
    player->transform().setPosition({0, 1, 5});
    // Moving the transform reports nothing by itself; the frames let physics find the overlap and
    // call the point.
    frames(2);
  }
  // Something tagged "cube" (the guard's own marker) reaching the point.
  void cubeIn() {
    engine::GameObject* cube = world.createObject("GuardMarker");
    cube->setTag("cube");
    cube->transform().setPosition({0, 1, 5});
    cube->addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    frames(2);
  }

  follow* police = nullptr;
  engine::GameObject* figure = nullptr;
};

TEST_F(Alarm, PlayerRaisesTheAlarmOnce) {
  point* p = alarmPoint(point::State::Player);
  // Clearing the guard's target first means that the player found there later was put there by the
  // alarm.
  police->FollwTransform.reset();
  seconds(1.1);
  EXPECT_EQ(p->player.get(), player);
  walkIn();
  EXPECT_EQ(police->FollwTransform.get(), player);
  // The guard was made with speed 1.5 and takes over the point's 3.5.
  EXPECT_EQ(police->speed, 3.5f);
  EXPECT_EQ(p->speed, 3.5f);
  EXPECT_TRUE(p->Siren->isPlaying());
  EXPECT_TRUE(figure->activeSelf());
  // The point switches its own object off as the last sign of the alarm, so it cannot be raised a
  // second time.
  EXPECT_FALSE(p->gameObject().activeSelf());
  // The guard passes its speed on to its agent in its own update, one frame later.
  frames(1);
  EXPECT_EQ(police->agent->speed, 3.5f);
}

TEST_F(Alarm, AlarmBeforeThePointFoundThePlayerLeavesTheGuardWithoutATarget) {
  point* p = alarmPoint(point::State::Player);
  // By now the guard has found the player by itself, but the point has not. The alarm then writes
  // the point's empty reference over the guard's good target.
  seconds(0.5);
  ASSERT_EQ(police->FollwTransform.get(), player);
  walkIn();
  EXPECT_FALSE(police->FollwTransform);
  EXPECT_EQ(police->speed, 3.5f);
  EXPECT_FALSE(p->gameObject().activeSelf());
  // The guard finishes its last heading but no longer follows the player.
  const engine::Vec3 heading = police->agent->destination();
  player->transform().setPosition({-10, 1, -10});
  seconds(1.5);
  EXPECT_FALSE(police->FollwTransform);  // nothing sets it again
  EXPECT_EQ(police->agent->destination(), heading);
}

TEST_F(Alarm, WithoutASirenTheAlarmStopsAfterTargetAndSpeed) {
  point* p = alarmPoint(point::State::Player, /*withSiren=*/false);
  seconds(1.1);
  walkIn();
  // Target and speed are set before the siren is used; showing the figure and switching the point
  // off come after it, so here neither happens.
  EXPECT_EQ(police->FollwTransform.get(), player);
  EXPECT_EQ(police->speed, 3.5f);
  EXPECT_FALSE(figure->activeSelf());
  EXPECT_TRUE(p->gameObject().activeSelf());
}

TEST_F(Alarm, CubeChangesTheSpeedOnlyInStateAI) {
  struct Case {
    point::State state;
    float speedAfter;
    bool pointStays;
  };
  // Only the AI point passes its speed on and switches itself off. The other two leave the guard
  // at 1.5 and stay, and the siren is silent in all three.
  const Case cases[] = {
      {point::State::AI, 5.0f, false},
      {point::State::Player, 1.5f, true},
      {point::State::Arrive, 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    point* p = alarmPoint(c.state);
    // 5.0 differs from both the guard's 1.5 and the 3.5 of the player's alarm, so a guard at 5.0
    // must have taken it from this point.
    p->speed = 5.0f;
    police->speed = 1.5f;
    cubeIn();
    EXPECT_EQ(police->speed, c.speedAfter);
    EXPECT_EQ(p->gameObject().activeSelf(), c.pointStays);
    EXPECT_FALSE(p->Siren->isPlaying());
    // Every case builds its point and cube at the same spot, so the old ones must go before the
    // next case or they would touch each other.
    world.destroy(&p->gameObject());
    if (auto* cube = world.find("GuardMarker")) world.destroy(cube);
    frames(1);
  }
  frames(1);
  EXPECT_EQ(police->agent->speed, 1.5f);
}

TEST_F(Alarm, ArriveSwitchesOnADisabledGuardAndStays) {
  police->setEnabled(false);
  point* p = alarmPoint(point::State::Arrive);
  const engine::Vec3 at = police->transform().position();
  // A disabled guard must not move for a whole second; this is the baseline for the distance it
  // covers once it is switched on.
  seconds(1);
  EXPECT_LT(flatDistance(police->transform().position(), at), 0.01f);
  walkIn();
  EXPECT_TRUE(police->enabled());
  EXPECT_TRUE(p->gameObject().activeSelf());
  EXPECT_FALSE(p->Siren->isPlaying());
  seconds(1);
  EXPECT_GT(flatDistance(police->transform().position(), at), 1.0f);
  EXPECT_EQ(police->canvas2.get(), hud2);  // its lookup ran once it was on
  EXPECT_EQ(police->soundAudio.size(), 3u);
}

TEST_F(Alarm, StateAIAndAPointWithoutAGuardIgnoreThePlayer) {
  point* ai = alarmPoint(point::State::AI);
  seconds(1.1);
  walkIn();
  EXPECT_EQ(police->speed, 1.5f);
  EXPECT_TRUE(ai->gameObject().activeSelf());
  // Leaving the box first makes the next walkIn() a new entry, since standing still inside would
  // not report one.
  player->transform().setPosition({10, 1, 5});
  frames(2);
  ai->state = point::State::Player;
  // The state would now raise the alarm, so the missing guard is the only thing left to stop it.
  ai->follow.reset();
  walkIn();
  EXPECT_TRUE(ai->gameObject().activeSelf());
  EXPECT_FALSE(ai->Siren->isPlaying());
}

class Contact : public GuardsTest {
 protected:
  // A solid block tagged `tag` dropped from `height` above `target`'s top.
  engine::GameObject* dropOn(engine::Vec3 at, const std::string& tag) {
    engine::GameObject* o = world.createObject("Thrown");
    o->setTag(tag);
    o->transform().setPosition(at);
    o->addComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    // The body makes the block fall, so it hits its target through physics instead of being placed
    // in contact.
    o->addComponent<engine::Rigidbody>();
    return o;
  }
};

TEST_F(Contact, GlassBreaksOnlyUnderCB) {
  struct Case {
    std::string tag;
    bool hasBroken;
    bool breaks;
  };
  // Breaking needs both the CB tag and an assigned broken object; the second and third rows each
  // take one of these away.
  const Case cases[] = {{"CB", true, true}, {"Player", true, false}, {"CB", false, false}};
  // The panes stand 6 units apart, at -6, 0 and 6, so each block can hit only its own.
  float x = -6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag + (c.hasBroken ? "" : " without shards"));
    engine::GameObject* pane = world.createObject("Pane");
    pane->transform().setPosition({x, 1, 0});
    pane->addComponent<engine::BoxCollider>()->size = {1, 0.1f, 1};
    auto* g = pane->addComponent<glass>();
    engine::GameObject* shards = world.createObject("Shards");
    shards->setActive(false);
    if (c.hasBroken) g->broken = shards;
    dropOn({x, 2, 0}, c.tag);
    // The block's lower face starts at 1.85 and the pane's top is at 1.05, so one second leaves
    // ample time for the fall of 0.8.
    seconds(1.0);
    EXPECT_EQ(shards->activeSelf(), c.breaks);
    EXPECT_EQ(pane->activeSelf(), !c.breaks);
    x += 6;
  }
}

TEST_F(Contact, NearGivesWayOnceTheFirstBumpHasWaited) {
  engine::GameObject* block = world.createObject("Block");
  block->transform().setPosition({0, 1, 0});
  auto* box = block->addComponent<engine::BoxCollider>();
  box->size = {2, 2, 0.5f};
  block->addComponent<Near>();
  auto* cc = player->getComponent<engine::CharacterController>();
  player->transform().setPosition({0, 1, -2});
  frames(2);
  auto bump = [&] {
    cc->move({0, 0, 1.5f});  // up against the block
    frames(2);
    cc->move({0, 0, -1.0f});
    frames(1);
  };
  // The wait is measured from just before the first bump.
  const double first = world.time().time;
  bump();
  seconds(0.5);
  bump();  // within 1.5 s of the first
  // The second bump comes over half a second after the first. If it restarted the wait, the box
  // would give way after about 2 s, outside the 1.5 ± 0.05 allowed below; 3 s is only the limit
  // for giving up.
  until([&] { return !box->enabled(); }, 3.0);
  EXPECT_FALSE(box->enabled());
  EXPECT_NEAR(world.time().time - first, 1.5, 0.05);
  // Now the player passes through.
  cc->move({0, 0, 3.0f});
  // The block's far face is at 0.25, so a z above 0.5 means that the player went through it.
  EXPECT_GT(player->transform().position().z, 0.5f);

  // Anything else bumping it starts nothing.
  engine::GameObject* other = world.createObject("Wall2");
  other->transform().setPosition({5, 1, 0});
  auto* box2 = other->addComponent<engine::BoxCollider>();
  box2->size = {1, 1, 1};
  other->addComponent<Near>();
  dropOn({5, 2.5f, 0}, "Untagged");
  // Long enough for the fall and for a full wait of 1.5 s, so a box still enabled shows that no
  // wait was started.
  seconds(2.5);
  EXPECT_TRUE(box2->enabled());
}

}  // namespace
}  // namespace heist::test
