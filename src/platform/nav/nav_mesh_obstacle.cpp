/*
 * Switching an obstacle on or off first records the new state in closing_ and then notifies the
 * navigation system. That order matters: the surfaces read closing() back during the call, so a
 * late write would apply the old state.
 */
#include "platform/nav/nav_mesh_obstacle.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_system.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
  closing_ = true;
  if (NavSystem* nav = world().findSystem<NavSystem>()) nav->obstacleChanged(*this);
}

void NavMeshObstacle::OnDisable() {
  closing_ = false;
  if (NavSystem* nav = world().findSystem<NavSystem>()) nav->obstacleChanged(*this);
}

void NavMeshObstacle::worldCorners(Vec3 out[8]) const {
  const Transform& t = transform();
  Vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    Vec3 c{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    out[i] = t.transformPoint(center + c);
  }
}

}  // namespace engine
