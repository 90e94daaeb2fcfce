// An oriented box, `size` across in local units, centred on `center`.
#pragma once

#include "platform/engine/field_list.h"
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  HEIST_FIELDS(BoxCollider);
  HEIST_FIELD(Vec3, size){1, 1, 1};
  ShapeKey shapeKey() const override;
  btCollisionShape* createShape(Vec3 scale) const override;
};

}  // namespace engine
