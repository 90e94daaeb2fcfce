/*
 * Builds a Bullet capsule along the chosen local axis, scaling length by that axis and radius by
 * the larger of the other two.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include "platform/physics/physics_internals.h"

namespace engine {

Collider::ShapeKey CapsuleCollider::shapeKey() const {
  return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0};
}

btCollisionShape* CapsuleCollider::createShape(Vec3 s) const {
  int axis = std::clamp(direction, 0, 2);
  float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
  float across = axis == 0   ? std::max(s.y, s.z)
                 : axis == 1 ? std::max(s.x, s.z)
                             : std::max(s.x, s.y);
  float r = std::max(radius * across, 1e-3f);
  // Bullet wants the length without the caps: height 2 and radius 0.5 leave 1, and a too short
  // capsule becomes a sphere.
  float cylinder = std::max(height * along - 2 * r, 0.0f);
  if (axis == 0) return new btCapsuleShapeX(r, cylinder);
  if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
  return new btCapsuleShape(r, cylinder);
}

}  // namespace engine
