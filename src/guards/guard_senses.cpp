/*
 * Turns what a guard sees and hears into a state, and that state into movement. Update counts down
 * to the next look, which runs listen and then see, feeds both results to mind_ and copies its
 * answer to the public fields; act then works from the latest state on each frame that passes
 * Update's checks. Sight and hearing share lastKnown, the place act faces, searches and runs to.
 * Movement goes through follow_ and agent_: chase hands over a target object, while walkTo drops
 * it and sets a fixed place. Awake must come before Start, which uses the follow found there to
 * pick the alarm point.
 */
#include "guards/guard_senses.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "guards/follow.h"
#include "guards/guard_round.h"
#include "guards/player_visibility.h"
#include "guards/point.h"
#include "guards/sight.h"
#include "guards/stealth_record.h"
#include "platform/engine/game_object.h"
#include "platform/engine/noise_board.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics_world.h"

namespace heist {

namespace {

constexpr float kArrived = 1.0f;  // metres from the place searched that count as there

// Height is dropped, so (0, 3, 0) to (3, 0, 4) counts as 5. The arguments are copies, so the
// caller's points keep their heights.
float flatDistance(engine::Vec3 a, engine::Vec3 b) {
  a.y = b.y = 0;
  return (a - b).length();
}

// Degrees with 0 along +z and 90 along +x, the same convention as yaw(), so the two can be
// compared.
float yawToward(engine::Vec3 from, engine::Vec3 to) {
  return std::atan2(to.x - from.x, to.z - from.z) * engine::kRad2Deg;
}

// Climbs from the object through its parents, so a collider on a child counts as part of root. A
// null object gives false.
bool within(const engine::GameObject* o, const engine::GameObject& root) {
  for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

}  // namespace

void GuardSenses::Awake() {
  tuning_ = applySenseTuning(world());
  if (sightRange <= 0) sightRange = tuning_.sightRange;
  if (sightAngle <= 0) sightAngle = tuning_.sightAngle;
  follow_ = gameObject().getComponent<heist::follow>();
  agent_ = gameObject().getComponent<engine::NavMeshAgent>();
  round_ = gameObject().getComponent<GuardRound>();
  // Staggered: each guard looks at its own moment of the interval.
  const size_t index = world().componentsOfType(std::type_index(typeid(GuardSenses))).size();
  // The fractional part gives neighbouring counts well-spread shares of the interval: a count of 1
  // waits 0.618 of it, 2 waits 0.236 and 3 waits 0.854.
  wait_ = std::fmod(static_cast<float>(index) * 0.618034f, 1.0f) * tuning_.senseInterval;
}

void GuardSenses::Start() {
  home_ = transform().position();
  homeYaw_ = yaw();
  faceTheRoom();
  lastPos_ = home_;
  // The clock and the noise marker start at the present, so the first look neither counts earlier
  // time nor hears earlier noises.
  lastLook_ = static_cast<float>(world().time().time);
  heardUpTo_ = world().system<engine::NoiseBoard>().latest();
  if (!alarmPoint && follow_) {
    heist::follow* mine = follow_.get();
    alarmPoint = world().findObjectOfType<heist::point>(
        true, [&](heist::point& p) { return p.follow.get() == mine; });
  }
}

// Needs home_ and homeYaw_ set first, and may change homeYaw_, the way a guard without a round
// faces at its post. With no physics world the placed facing stays.
void GuardSenses::faceTheRoom() {
  auto* physics = world().findSystem<engine::PhysicsWorld>();
  if (!physics) return;
  // A guard set down facing a wall turns to the widest view of its room, once.
  const engine::Vec3 eye = home_ + engine::Vec3{0, eyeHeight, 0};
  auto freeAhead = [&](float yawDegrees) {
    const float a = yawDegrees * engine::kDeg2Rad;
    const engine::Vec3 d{std::sin(a), 0, std::cos(a)};
    auto hit = physics->raycast(eye, d, 12.0f, engine::kDefaultRaycastLayers,
                                engine::TriggerQuery::Ignore);
    return hit ? hit->distance : 12.0f;
  };
  // Three metres of free view keep the placed facing. Otherwise eight directions 45 degrees apart
  // are measured, a ray that hits nothing counting as 12 m. A later one must win by more than 1
  // cm, so the earliest takes a tie.
  if (freeAhead(homeYaw_) >= 3.0f) return;
  float best = homeYaw_, bestFree = -1;
  for (int i = 0; i < 8; ++i) {
    const float y = homeYaw_ + 45.0f * static_cast<float>(i);
    const float free = freeAhead(y);
    if (free > bestFree + 0.01f) {
      best = y;
      bestFree = free;
    }
  }
  homeYaw_ = best;
  transform().setRotation(engine::Quat::euler(0, best, 0));
}

float GuardSenses::yaw() const {
  const engine::Vec3 f = transform().forward();
  return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

// A 12 s cycle in quarters of 3 s: with lookAbout 50, second 1 gives 0, second 4 gives 50, second
// 7 gives 0 and second 10 gives -50. The jumps become turns in standAndFace, which limits the
// rate.
float GuardSenses::lookAboutYaw(float seconds) const {
  const int quarter = static_cast<int>(std::fmod(std::max(seconds, 0.0f), 12.0f) / 3.0f);
  return quarter == 1 ? lookAbout : quarter == 3 ? -lookAbout : 0.0f;
}

// tripped_ makes Update return before look and act, so the new state is copied out and noted here
// instead.
void GuardSenses::alarmTripped() {
  tripped_ = true;
  alarmRaised_ = true;
  mind_.alarm();
  awareness = mind_.value;
  state = mind_.state;
  world().system<StealthRecord>().note(state);
}

// Aims 0.15 m below the head if the controller has one, else 1.4 m above the object's origin. On
// false, out is left untouched.
bool GuardSenses::playerTarget(engine::Vec3& out) const {
  engine::GameObject* p = player_.get();
  if (!p || !p->activeInHierarchy()) return false;
  engine::FirstPersonController* c = controller_.get();
  if (engine::Transform* head = c ? c->head() : nullptr) {
    out = head->position() - engine::Vec3{0, 0.15f, 0};
    return true;
  }
  out = p->transform().position() + engine::Vec3{0, 1.4f, 0};
  return true;
}

// Gives the clarity of the sighting, 0 for none. The shape test comes before the ray, and
// lastKnown changes only when both pass, so a blocked view keeps the older place.
float GuardSenses::see() {
  engine::Vec3 target;
  if (!playerTarget(target)) return 0;
  const engine::Vec3 eye = transform().position() + engine::Vec3{0, eyeHeight, 0};
  const float visibility = visibility_ ? visibility_->value : 1.0f;
  const SightShape shape = SightShape::from(tuning_, sightRange, sightAngle, mind_.watchful);
  const SightReading r = readSight(shape, eye, transform().forward(), target, visibility);
  if (r.zone == SightZone::None || r.clarity < tuning_.minClarity) return 0;
  // Walls, closed doors and furniture that reach above the line stop it.
  if (auto* physics = world().findSystem<engine::PhysicsWorld>()) {
    const engine::Vec3 d = target - eye;
    const float length = d.length();
    if (length > 1e-3f) {
      auto hit = physics->raycast(eye, d / length, length, engine::kDefaultRaycastLayers,
                                  engine::TriggerQuery::Ignore);
      // The ray runs from the guard's eye to the player's face and may strike either one's own
      // colliders; those do not hide the player.
      if (hit && !within(hit->gameObject, *player_) && !within(hit->gameObject, gameObject())) {
        return 0;
      }
    }
  }
  lastKnown = player_->transform().position();
  return r.clarity;
}

// heard is only ever raised, so lastKnown ends at the strongest noise of this look. The marker
// forEachSince returns is where the next look begins.
void GuardSenses::listen(float& heard) {
  const engine::Vec3 ear = transform().position() + engine::Vec3{0, eyeHeight, 0};
  auto* physics = world().findSystem<engine::PhysicsWorld>();
  heardUpTo_ =
      world().system<engine::NoiseBoard>().forEachSince(heardUpTo_, [&](const engine::Noise& n) {
        if (alarmRaised_ && n.what == "alarm") return;  // its own siren tells it nothing
        // Measured along the ground; another floor's height counts beyond a storey.
        const engine::Vec3 d3 = n.at - transform().position();
        // The first 2 m of height are free: a noise 3 m off along the ground and 5 m up counts as
        // 6 m away.
        const float d =
            std::sqrt(d3.x * d3.x + d3.z * d3.z) + std::max(std::fabs(d3.y) - 2.0f, 0.0f);
        if (d >= n.radius) return;
        float radius = n.radius;
        // A wall or a closed door on the way damps it.
        const engine::Vec3 from = n.at + engine::Vec3{0, 0.5f, 0};
        const engine::Vec3 to = ear - from;
        const float length = to.length();
        if (physics && length > 1e-3f &&
            physics->raycast(from, to / length, length, engine::kDefaultRaycastLayers,
                             engine::TriggerQuery::Ignore))
          radius *= tuning_.wallDamping;
        // Loudness falls from 1 at the source to 0 at the radius: 3 m off with radius 9 it is
        // 0.67, and with that radius halved, 0.33. A damped radius shorter than d gives a negative
        // value, which the next test drops.
        const float h = 1 - d / radius;
        if (h <= heard) return;
        heard = h;
        lastKnown = n.at;
      });
}

void GuardSenses::look() {
  const float now = static_cast<float>(world().time().time);
  // The time between looks, not the frame's, since that is the span this reading stands for.
  const float dt = now - lastLook_;
  lastLook_ = now;
  if (!player_) {
    player_ = world().findWithTag("Player");
    if (player_) {
      visibility_ = player_->getComponent<PlayerVisibility>();
      controller_ = player_->getComponent<engine::FirstPersonController>();
    }
  }
  // Hearing goes first, so when both find something the sighting has the last word on lastKnown.
  float heard = 0;
  listen(heard);
  const float clarity = see();
  mind_.sense(tuning_, dt, clarity, heard);
  awareness = mind_.value;
  state = mind_.state;
  watchful = mind_.watchful;
  world().system<StealthRecord>().note(state);
}

void GuardSenses::Update() {
  heist::follow* f = follow_.get();
  // act and walkTo use follow_ without testing it, so a guard that has none must stop here.
  if (!f || f->on) return;  // the catch ends it all
  if (tripped_) return;     // the alarm's chase, as the alarm set it
  const float dt = world().time().deltaTime;
  if (dt <= 0) return;
  // Fields written from outside (a script, the inspector) are taken up.
  mind_.watchful = watchful;
  wait_ -= dt;
  if (wait_ <= 0) {
    // Adding the interval instead of setting it keeps the average pace. After a frame too long for
    // that the wait is cut to 0, so missed looks do not pile up.
    wait_ += tuning_.senseInterval;
    if (wait_ < 0) wait_ = 0;
    look();
  }
  act(dt);
}

void GuardSenses::standAndFace(float yawDegrees, float dt) {
  if (follow_) follow_->speed = 0;
  const float now = yaw();
  // remainder takes the shorter way round: from 170 to -170 the gap is 20, not -340. At 140
  // degrees a second, a frame of 0.02 s turns at most 2.8 degrees.
  const float gap = std::remainder(yawDegrees - now, 360.0f);
  const float stepDeg = std::clamp(gap, -turnRate * dt, turnRate * dt);
  if (std::fabs(stepDeg) > 1e-3f) transform().setRotation(engine::Quat::euler(0, now + stepDeg, 0));
}

void GuardSenses::walkTo(engine::Vec3 where, float speed) {
  heist::follow* f = follow_.get();
  if (f->FollwTransform) f->FollwTransform = {};
  f->speed = speed;
  if (engine::NavMeshAgent* a = agent_.get()) {
    a->isStopped = false;
    // A destination within 0.3 m of the present one is left alone, so a steady walk does not set
    // it anew each frame.
    if (flatDistance(a->destination(), where) > 0.3f) a->setDestination(where);
  }
}

void GuardSenses::chase(engine::GameObject* target, float speed) {
  heist::follow* f = follow_.get();
  if (f->FollwTransform.get() != target) f->FollwTransform = target;
  f->speed = speed;
  if (engine::NavMeshAgent* a = agent_.get()) a->isStopped = false;
}

// Marked as raised before the point is tested, so act tries once, and a guard with no active point
// still goes on to the chase.
void GuardSenses::raiseAlarm() {
  alarmRaised_ = true;
  if (point* p = alarmPoint.get(); p && p->gameObject().activeInHierarchy()) p->Raise();
}

void GuardSenses::act(float dt) {
  if (state != acted_) {
    // Leaving a state: the follow's target and speed are this component's again.
    if (acted_ == State::Searching && state == State::Unaware && round_)
      round_->resumeNearest(transform().position());
    acted_ = state;
    stateTime_ = 0;
    stuckTime_ = 0;
  }
  stateTime_ += dt;
  const engine::Vec3 here = transform().position();
  switch (state) {
    case State::Alert: {
      if (!alarmRaised_ && alarm == AlarmMode::AtOnce) raiseAlarm();
      // The guard runs to the alarm point first; within 1.5 m it raises the alarm and goes on to
      // the chase in the same frame. With no point set it chases straight away.
      if (!alarmRaised_ && alarm == AlarmMode::WhenReached && alarmPoint) {
        engine::GameObject& at = alarmPoint->gameObject();
        if (flatDistance(at.transform().position(), here) > 1.5f) {
          chase(&at, chaseSpeed);
          break;
        }
        raiseAlarm();
      }
      // While it sees the player it runs at the player; out of sight it runs to where it
      // last saw (or heard) the player, which is how a player who hides shakes it off.
      if (mind_.unseenSeconds() < 1.0f)
        chase(player_.get(), chaseSpeed);
      else
        walkTo(lastKnown, chaseSpeed);
      break;
    }
    case State::Suspicious:
      if (follow_->FollwTransform) follow_->FollwTransform = {};
      standAndFace(yawToward(here, lastKnown), dt);
      break;
    case State::Searching: {
      if (!mind_.lookingRound()) {
        // Stopped short of the place: a shut door or the mesh's edge is as far as it goes.
        stuckTime_ = flatDistance(here, lastPos_) < 0.02f ? stuckTime_ + dt : 0;
        if (flatDistance(here, lastKnown) <= kArrived || stuckTime_ > 1.5f) {
          mind_.arrived();
          standAndFace(yawToward(here, lastKnown), dt);
        } else {
          walkTo(lastKnown, searchSpeed);
        }
        break;
      }
      // Looking round: a slow sweep either side.
      const float sweep = std::sin(stateTime_ * 1.3f) * 100.0f;
      // The sweep's fastest turn is 100 * 1.3 = 130 degrees a second, just under the default
      // turnRate of 140, so the guard can keep up with it. A much lower turnRate would cut the
      // swing short.
      standAndFace(yawToward(here, lastKnown) + sweep, dt);
      break;
    }
    case State::Unaware: {
      if (walkedByBeat) break;  // its beat walks it
      if (round_ && round_->enabled() && !round_->empty()) {
        const GuardRound::Step s = round_->step(dt, here, agent_.get());
        if (s.walk) {
          standing_ = false;
          walkTo(s.to, walkSpeed);
        } else {
          // lookBase_ is taken once, on the first standing frame. Taken every frame, it would
          // follow the guard's own turning and the look about would drift.
          if (!standing_) {
            standing_ = true;
            lookBase_ = yaw();
            stateTime_ = 0;
          }
          if (follow_->FollwTransform) follow_->FollwTransform = {};
          standAndFace(s.look ? lookBase_ + lookAboutYaw(stateTime_) : lookBase_, dt);
        }
        break;
      }
      // Without a usable round the guard returns to where it started, and within kArrived of it
      // stands facing homeYaw_.
      if (flatDistance(here, home_) > kArrived) {
        walkTo(home_, walkSpeed);
        break;
      }
      if (follow_->FollwTransform) follow_->FollwTransform = {};
      standAndFace(homeYaw_ + lookAboutYaw(stateTime_), dt);
      break;
    }
  }
  lastPos_ = here;
}

}  // namespace heist
