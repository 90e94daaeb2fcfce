/*
 * Steers the `follow` on the same object by setting its target and speed, and leaves the walking
 * to it. Start gathers the route once; each Update then settles whether a chase begins or ends
 * before it falls back to the beat. Without a player the guard keeps to its points.
 */
#include "world/patrol.h"

#include <algorithm>
#include <cmath>

#include "guards/follow.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace heist {

void Patrol::Start() {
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

bool Patrol::sees(engine::Vec3 eye, engine::Vec3 target) const {
  engine::Vec3 to = target - eye;
  const float d = to.length();
  if (d > sight) return false;
  // Avoids dividing by a length near zero below.
  if (d < 1e-3f) return true;
  // The ray ends at the target, so a wall behind it does not count, and the mask tests the
  // geometry layer alone.
  auto wall = world().system<engine::PhysicsWorld>().raycast(eye, to / d, d, 1u << geometryLayer,
                                                             engine::TriggerQuery::Ignore);
  return !wall;
}

void Patrol::Update() {
  auto* guard = gameObject().getComponent<follow>();
  if (!guard || guard->on) return;  // the catch ends the beat
  engine::GameObject* player = world().findWithTag("Player");
  const engine::Vec3 here = transform().position();
  if (player) {
    const engine::Vec3 eye = here + engine::Vec3{0, 1.6f, 0};
    const engine::Vec3 body = player->transform().position() + engine::Vec3{0, 1.2f, 0};
    if (!chasing && sees(eye, body)) chasing = true;
    // Distance alone ends a chase, not a wall in between. With the defaults it starts within 8
    // metres and lasts to 16, so the guard does not flicker between the two states.
    if (chasing && (body - eye).length() > giveUp) chasing = false;
  }
  if (chasing && player) {
    guard->FollwTransform = player;
    guard->speed = chaseSpeed;
    return;
  }
  if (points.empty()) return;
  // `next` is a public field, so it is brought into range before indexing.
  next = std::clamp(next, 0, static_cast<int>(points.size()) - 1);
  engine::GameObject* point = points[static_cast<size_t>(next)].get();
  if (!point) return;
  engine::Vec3 d = point->transform().position() - here;
  // Height is ignored, so a point above or below the guard's origin can still be reached.
  d.y = 0;
  // The remainder closes the loop: with four points, 3 is followed by 0.
  if (d.length() < reached) next = (next + 1) % static_cast<int>(points.size());
  guard->FollwTransform = points[static_cast<size_t>(next)];
  guard->speed = walkSpeed;
}

}  // namespace heist
