#include "world/patrol.h"

#include <algorithm>
#include <cmath>

#include "guards/follow.h"
#include "guards/guard_senses.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace heist {

void Patrol::Awake() {
  // The senses are the watchman's own eyes and ears; a watchman set down without them gets
  // them here, so no beat is walked by a blind guard.
  GuardSenses* s = gameObject().getComponent<GuardSenses>();
  if (!s) s = gameObject().addComponent<GuardSenses>();
  s->walkedByBeat = true;
  s->alarm = GuardSenses::AlarmMode::Never;  // free mode has no alarm points to sound
  senses_ = s;
}

void Patrol::Start() {
  if (GuardSenses* s = senses_.get()) s->chaseSpeed = chaseSpeed;
  collect();
}

// The beat's points in turn round their middle, so the guard walks a loop rather than
// zigzagging in the order the map lists them.
void Patrol::collect() {
  points.clear();
  engine::Vec3 middle{};
  for (engine::GameObject* o : world().objectsNamed(route)) {
    points.emplace_back(o);
    middle = middle + o->transform().position();
  }
  if (points.empty()) {
    world().log().once("Patrol." + route, "world", "patrol: no points named \"" + route + "\"");
    return;
  }
  middle = middle / static_cast<float>(points.size());
  // Sorts by angle around the middle. Offsets (1,0), (0,1), (-1,0) and (0,-1) in x and z have
  // angles 0, 90, 180 and -90 degrees, so the loop starts at (0,-1) and continues with (1,0).
  std::sort(points.begin(), points.end(), [&](const auto& a, const auto& b) {
    engine::Vec3 da = a->transform().position() - middle, db = b->transform().position() - middle;
    return std::atan2(da.z, da.x) < std::atan2(db.z, db.x);
  });
}

void Patrol::Update() {
  auto* guard = gameObject().getComponent<follow>();
  if (!guard || guard->on) return;  // the catch ends the beat
  const GuardSenses* s = senses_.get();
  chasing = s && s->state == GuardSenses::State::Alert;
  // Something noticed: the senses walk the guard until they have given up.
  if (s && s->state != GuardSenses::State::Unaware) return;
  if (points.empty()) return;
  next = std::clamp(next, 0, static_cast<int>(points.size()) - 1);
  engine::GameObject* point = points[static_cast<size_t>(next)].get();
  if (!point) return;
  engine::Vec3 d = point->transform().position() - transform().position();
  d.y = 0;
  if (d.length() < reached) next = (next + 1) % static_cast<int>(points.size());
  guard->FollwTransform = points[static_cast<size_t>(next)];
  guard->speed = walkSpeed;
}

}  // namespace heist
