// A sphere of `radius`, scaled by the largest axis of its object's scale.
#pragma once

#include "platform/engine/field_list.h"
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  HEIST_FIELDS(SphereCollider);
  HEIST_FIELD(float, radius) = 0.5f;
  ShapeKey shapeKey() const override;
  btCollisionShape* createShape(Vec3 scale) const override;
};

}  // namespace engine
