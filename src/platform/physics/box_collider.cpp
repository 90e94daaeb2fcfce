/*
 * Turns the box's size and the object's scale into a Bullet box, which is described by half
 * extents.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>

#include "platform/physics/physics_internals.h"

namespace engine {

Collider::ShapeKey BoxCollider::shapeKey() const {
  return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0};
}

btCollisionShape* BoxCollider::createShape(Vec3 s) const {
  Vec3 half = scale(size, s) * 0.5f;
  // A flat box still needs some thickness for contacts.
  half = {std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f)};
  auto* shape = new btBoxShape(toBt(half));
  // The margin stays below the thinnest half extent: 0.5 gives 0.04, 0.001 gives 0.0005.
  shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
  return shape;
}

}  // namespace engine
