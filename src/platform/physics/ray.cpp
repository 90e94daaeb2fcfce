/*
 * Scales a pixel to the view plane one unit ahead of the camera, then turns it into a world-space
 * ray.
 */
#include "platform/physics/ray.h"

#include <cmath>

#include "platform/engine/transform.h"

namespace engine {

Ray screenPointToRay(const Transform& camera, float fovYDeg, Vec2 screenSize, Vec2 screenPoint) {
  float w = screenSize.x > 0 ? screenSize.x : 1;
  float h = screenSize.y > 0 ? screenSize.y : 1;
  // On an 800-wide screen, x = 600 gives 0.5, halfway from centre to right edge.
  float nx = 2 * screenPoint.x / w - 1;
  float ny = 2 * screenPoint.y / h - 1;
  float tanHalf = std::tan(fovYDeg * 0.5f * kDeg2Rad);
  Vec3 local{nx * tanHalf * (w / h), ny * tanHalf, 1};
  return Ray{camera.position(), camera.transformDirection(local).normalized()};
}

}  // namespace engine
