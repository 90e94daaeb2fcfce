/*
 * Compares level rays by free distance, and eases a value between 0 and 1.
 */
#include "level/open_ground.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace heist {

OpenWay findOpenWay(engine::World& world, engine::Vec3 origin, float reach) {
  auto& physics = world.system<engine::PhysicsWorld>();
  // Starting at -1 lets the first ray win even when blocked at distance 0.
  OpenWay best{{0, 0, 1}, -1};
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 8;
    const engine::Vec3 d{std::sin(a), 0, std::cos(a)};
    auto hit = physics.raycast(origin, d, reach, engine::kDefaultRaycastLayers,
                               engine::TriggerQuery::Ignore);
    const float free = hit ? hit->distance : reach;
    // A tie keeps the earlier ray, so fully open ground gives +z.
    if (free > best.free) best = {d, free};
  }
  return best;
}

float smoothStep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

}  // namespace heist
