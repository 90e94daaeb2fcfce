// A capsule: `height` end to end (at least 2 × radius), along local X (0), Y (1) or Z (2).
#pragma once

#include "platform/engine/field_list.h"
#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  HEIST_FIELDS(CapsuleCollider);
  HEIST_FIELD(float, radius) = 0.5f;
  HEIST_FIELD(float, height) = 2.0f;
  HEIST_FIELD(int, direction) = 1;
  ShapeKey shapeKey() const override;
  btCollisionShape* createShape(Vec3 scale) const override;
};

}  // namespace engine
