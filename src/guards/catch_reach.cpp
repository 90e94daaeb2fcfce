/*
 * Decides whether something solid stands between guard and player, and remembers a player who was
 * blocked. The trigger handlers ask once on entry; `due` repeats the same test each frame for the
 * one waiting.
 */
#include "guards/catch_reach.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace heist {

namespace {

// Climbs the parents, so a collider on a child part counts as belonging to its root; a null object
// belongs to nobody.
bool within(const engine::GameObject* o, const engine::GameObject& root) {
  for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

}  // namespace

bool catchBlocked(engine::World& world, const engine::GameObject& guard,
                  const engine::GameObject& player) {
  // Both measured at waist height, where the doors and walls stand.
  const engine::Vec3 from = guard.transform().position() + engine::Vec3{0, 1, 0};
  const engine::Vec3 to = player.transform().position() + engine::Vec3{0, 1, 0};
  const engine::Vec3 d = to - from;
  const float distance = d.length();
  // Avoids dividing by a length near zero below; figures this close count as reachable.
  if (distance < 1e-3f) return false;
  auto hit = world.system<engine::PhysicsWorld>().raycast(from, d * (1 / distance), distance,
                                                          engine::kDefaultRaycastLayers,
                                                          engine::TriggerQuery::Ignore);
  return hit && !within(hit->gameObject, player) && !within(hit->gameObject, guard);
}

bool PendingCatch::due(engine::World& world, const engine::GameObject& guard) {
  if (!player) return false;
  if (!player->activeInHierarchy()) {
    player = {};
    return false;
  }
  if (catchBlocked(world, guard, *player)) return false;
  // Cleared before reporting, so one wait yields one catch.
  player = {};
  return true;
}

}  // namespace heist
