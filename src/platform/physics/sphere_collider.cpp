/*
 * Builds a Bullet sphere from the collider's radius and scale.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/physics/physics_internals.h"

namespace engine {

Collider::ShapeKey SphereCollider::shapeKey() const {
  return {center.x, center.y, center.z, radius, 0, 0, 0, 0};
}

btCollisionShape* SphereCollider::createShape(Vec3 s) const {
  // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps the radius positive.
  return new btSphereShape(std::max(radius * std::max(s.x, std::max(s.y, s.z)), 1e-3f));
}

}  // namespace engine
