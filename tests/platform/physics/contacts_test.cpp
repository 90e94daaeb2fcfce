/*
 * Moves objects in and out of touch through their transforms, steps the physics and compares what
 * each side was told. Both objects carry a Recorder whose event list gives the messages in order,
 * so a missing, repeated or misordered one fails the comparison. Most tests start from one shared
 * scene, a trigger zone with a sphere standing clear of it, while the collision test drops a crate
 * on a floor instead. Entering is looked for after a step, but the exit caused by switching
 * something off is expected at once, before the next step.
 */
#include "physics_fixture.h"

namespace engine::test {
namespace {

using Contacts = PhysicsTest;

// A trigger zone with a recorder, and a kinematic mover with one.
struct ZoneScene {
  GameObject* zone;
  GameObject* mover;
  Recorder* zoneLog;
  Recorder* moverLog;
};

// The zone reaches from -1 to 1 on each axis and the sphere from 4.5 to 5.5 in x, so they stay
// apart until a test moves one of them.
ZoneScene zoneScene(PhysicsTest& t, World& world, bool moverHasBody) {
  (void)t;
  ZoneScene s{};
  s.zone = world.createObject("Zone");
  s.zone->transform().setPosition({0, 0, 0});
  auto* c = s.zone->addComponent<BoxCollider>();
  c->size = {2, 2, 2};
  c->isTrigger = true;
  s.zoneLog = s.zone->addComponent<Recorder>();
  s.mover = world.createObject("Mover");
  s.mover->transform().setPosition({5, 0, 0});
  s.mover->addComponent<SphereCollider>()->radius = 0.5f;
  if (moverHasBody) {
    auto* rb = s.mover->addComponent<Rigidbody>();
    // Kinematic, so that gravity does not pull the mover away from where the test puts it.
    rb->isKinematic = true;
  }
  s.moverLog = s.mover->addComponent<Recorder>();
  return s;
}

using Log = std::vector<std::string>;

TEST_F(Contacts, TriggerEntersAndExitsOnceEach) {
  for (bool body : {false, true}) {
    SCOPED_TRACE(body ? "kinematic body" : "static collider moved by code");
    ZoneScene s = zoneScene(*this, world, body);
    steps(2);
    EXPECT_TRUE(s.zoneLog->events.empty());
    // The sphere now spans 0 to 1 in x, within the zone.
    s.mover->transform().setPosition({0.5f, 0, 0});
    steps(5);  // staying inside reports nothing more
    EXPECT_EQ(s.zoneLog->events, (Log{"enter:Mover"}));
    EXPECT_EQ(s.moverLog->events, (Log{"enter:Zone"}));
    s.mover->transform().setPosition({5, 0, 0});
    steps(3);
    EXPECT_EQ(s.zoneLog->events, (Log{"enter:Mover", "exit:Mover"}));
    EXPECT_EQ(s.moverLog->events, (Log{"enter:Zone", "exit:Zone"}));
    // The next pass builds a pair with the same names in the same place; an old zone left standing
    // would send the new mover a second enter.
    world.destroy(s.zone);
    world.destroy(s.mover);
    steps(1);
  }
}

// A trigger carried about by code (a guard's catch zone) is met where it stands after every
// move, long or short, by what it covers and by a ray that takes triggers.
TEST_F(Contacts, ATriggerMovedByCodeIsMetWhereItIs) {
  ZoneScene s = zoneScene(*this, world, false);
  // Here the sphere spans z 29.5 to 30.5, so of the places below only the last, where the zone
  // covers 28.8 to 30.8, touches it. That is why a single enter is expected at the end.
  s.mover->transform().setPosition({0, 0, 30});
  steps(3);
  auto rayHits = [&](Vec3 from) {
    auto hit = physics().raycast(from, {0, -1, 0}, 10, kAllLayers, TriggerQuery::Collide);
    return hit && hit->gameObject == s.zone;
  };
  const Vec3 path[] = {{0, 0, 0.3f}, {0, 0, 0.6f}, {0, 0, 5}, {0, 0, 29.8f}};
  for (const Vec3& at : path) {
    s.zone->transform().setPosition(at);
    steps(1);
    EXPECT_TRUE(rayHits(at + Vec3{0, 5, 0})) << "at z " << at.z;
    // A ray far from every stop must miss, which shows that the hit above depends on where the
    // zone is.
    EXPECT_FALSE(rayHits({0, 5, -20}));
  }
  EXPECT_EQ(s.zoneLog->events, (Log{"enter:Mover"}));
  EXPECT_EQ(s.moverLog->events, (Log{"enter:Zone"}));
}

TEST_F(Contacts, DeactivatingOrDestroyingInsideDeliversTheExit) {
  ZoneScene s = zoneScene(*this, world, false);
  s.mover->transform().setPosition({0, 0, 0});
  steps(1);
  ASSERT_EQ(s.zoneLog->events, (Log{"enter:Mover"}));

  s.mover->setActive(false);
  // No step comes between: the exit has to be delivered by the deactivation itself.
  EXPECT_EQ(s.zoneLog->events, (Log{"enter:Mover", "exit:Mover"}));
  steps(3);
  s.mover->setActive(true);
  steps(1);
  EXPECT_EQ(s.zoneLog->events, (Log{"enter:Mover", "exit:Mover", "enter:Mover"}));

  // Disabling only the collider counts as leaving as well.
  s.mover->getComponent<SphereCollider>()->setEnabled(false);
  EXPECT_EQ(s.zoneLog->events.back(), "exit:Mover");
  s.mover->getComponent<SphereCollider>()->setEnabled(true);
  steps(1);
  ASSERT_EQ(s.zoneLog->events.back(), "enter:Mover");

  s.zoneLog->events.clear();
  world.destroy(s.mover);
  steps(1);
  EXPECT_EQ(s.zoneLog->events, (Log{"exit:Mover"}));
  // Further steps must not report the destroyed mover a second time.
  steps(3);
  EXPECT_EQ(s.zoneLog->events, (Log{"exit:Mover"}));
}

TEST_F(Contacts, ADeactivatedTriggerStopsReporting) {
  ZoneScene s = zoneScene(*this, world, false);
  s.mover->transform().setPosition({0, 0, 0});
  steps(1);
  s.zone->setActive(false);
  EXPECT_EQ(s.zoneLog->events, (Log{"enter:Mover"})) << "an inactive object hears nothing";
  EXPECT_EQ(s.moverLog->events, (Log{"enter:Zone", "exit:Zone"}));
  s.mover->transform().setPosition({5, 0, 0});
  steps(2);
  s.mover->transform().setPosition({0, 0, 0});
  steps(2);
  EXPECT_EQ(s.zoneLog->events, (Log{"enter:Mover"}));
  EXPECT_EQ(s.moverLog->events, (Log{"enter:Zone", "exit:Zone"}));
  // The pair itself must be gone, not merely silent.
  EXPECT_EQ(physics().contactCount(), 0u);
}

// A handler that deactivates the other object while contacts are being delivered.
class Catcher : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { other.gameObject().setActive(false); }
};

TEST_F(Contacts, HandlersMayDeactivateWhatTheyTouch) {
  ZoneScene s = zoneScene(*this, world, false);
  s.zone->addComponent<Catcher>();
  s.mover->transform().setPosition({0, 0, 0});
  steps(2);
  EXPECT_FALSE(s.mover->activeSelf());
  // The exit is caused from inside the delivery of the enter, yet it must still arrive, once and
  // after it.
  EXPECT_EQ(s.zoneLog->events, (Log{"enter:Mover", "exit:Mover"}));
  EXPECT_EQ(physics().contactCount(), 0u);
}

TEST_F(Contacts, CollisionEnterReportsTheOtherTagOnce) {
  floor();
  GameObject* crate = world.createObject("Crate");
  crate->setTag("cube");
  crate->transform().setPosition({0, 2, 0});
  crate->addComponent<BoxCollider>();
  crate->addComponent<Rigidbody>();
  auto* crateLog = crate->addComponent<Recorder>();
  auto* floorLog = world.find("Floor")->addComponent<Recorder>();
  seconds(3);  // falls, lands, maybe bounces a little, rests
  ASSERT_FALSE(crateLog->events.empty());
  EXPECT_EQ(crateLog->events.front(), "hit:Floor");
  // The floor knows the crate by its tag, not by its object name "Crate".
  EXPECT_EQ(floorLog->events.front(), "hit:cube");
  EXPECT_EQ(crateLog->events.size(), floorLog->events.size());
  EXPECT_NEAR(crateLog->lastNormal.y, 1.0f, 1e-3f) << "the normal points toward the receiver";
  EXPECT_NEAR(floorLog->lastNormal.y, -1.0f, 1e-3f);
  size_t landed = crateLog->events.size();
  seconds(2);
  EXPECT_EQ(crateLog->events.size(), landed) << "resting is not a new contact";
  // Allows the landing and one bounce.
  EXPECT_LE(landed, 2u);
}

TEST_F(Contacts, ComponentsEnabledOrNotAllHearTheContact) {
  ZoneScene s = zoneScene(*this, world, false);
  auto* second = s.zone->addComponent<Recorder>();
  // Disabling a component does not stop its contact messages, unlike deactivating the whole
  // object.
  second->setEnabled(false);
  s.mover->transform().setPosition({0, 0, 0});
  steps(1);
  EXPECT_EQ(second->events, (Log{"enter:Mover"}));
}

}  // namespace
}  // namespace engine::test
