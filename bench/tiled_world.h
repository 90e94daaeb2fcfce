// The tiled-world generator for the growth figures: a compiled mission laid out N times side
// by side under its own setup (a square of ceil(sqrt(N)) columns, a street's width apart),
// each copy with its own guards, alarms, locks and loot (references inside a copy point into
// that copy), on one navigation mesh baked over them all when the setup is switched on again.
// The player stays in the first copy.
//
//   loadMission(game, 16);                       // compiled and baked once
//   bench::tileMission(world, 16 tiles, error);  // 16 copies, baked again at the first use
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/data/level_map_setup.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/ui/rect_transform.h"

namespace bench {

// The setup of the mission being played (the one switched on), or null.
inline engine::LevelMapSetup* activeSetup(engine::World& w) {
  for (engine::LevelMapSetup* s : w.findObjectsOfType<engine::LevelMapSetup>())
    if (s->compiled() && s->gameObject().activeInHierarchy()) return s;
  return nullptr;
}

// Tiles the active setup's map `tiles` times (1 leaves it as it is). False with a reason when
// no mission is set up. The navigation mesh is baked anew over every copy.
inline bool tileMission(engine::World& w, int tiles, std::string& error) {
  engine::LevelMapSetup* setup = activeSetup(w);
  if (!setup) {
    error = "no compiled mission is switched on";
    return false;
  }
  engine::GameObject& root = setup->gameObject();
  if (tiles <= 1) return true;
  // The map's extent on the ground, from every object it made but its interface.
  float x0 = FLT_MAX, x1 = -FLT_MAX, z0 = FLT_MAX, z1 = -FLT_MAX;
  std::vector<engine::Transform*> stack(root.transform().children().begin(),
                                        root.transform().children().end());
  std::vector<engine::Transform*> made = stack;
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    // The locks' overlays are interface, laid out in pixels, not on the ground.
    if (t->gameObject().getComponent<engine::RectTransform>()) continue;
    const engine::Vec3 p = t->position();
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
    for (engine::Transform* c : t->children()) stack.push_back(c);
  }
  if (made.empty()) {
    error = "the mission made no objects";
    return false;
  }
  // Switched off while it is copied: nothing wakes or bakes until every copy stands.
  root.setActive(false);
  engine::GameObject* first = w.createObject("Tile 1", &root);
  for (engine::Transform* t : made) t->setParent(&first->transform(), true);
  const float street = 8.0f;  // metres between copies
  const float dx = x1 - x0 + street, dz = z1 - z0 + street;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tiles))));
  for (int i = 1; i < tiles; ++i) {
    const engine::Vec3 at{static_cast<float>(i % columns) * dx, 0,
                          static_cast<float>(i / columns) * dz};
    engine::GameObject* copy = w.instantiate(*first, &root, first->transform().position() + at);
    copy->setName("Tile " + std::to_string(i + 1));
  }
  root.setActive(true);
  // The mesh over every copy, baked now rather than at the first guard's step.
  if (auto* surface = root.getComponent<engine::NavMeshSurface>()) {
    if (!surface->bake()) {
      error = "the tiled map did not bake: " + surface->lastError();
      return false;
    }
  }
  return true;
}

}  // namespace bench
