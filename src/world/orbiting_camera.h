// Turns its object (a camera) steadily about the vertical axis through `focus`, after every
// other per-frame step, so a camera that looks at the focus keeps looking at it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class OrbitingCamera : public engine::Component {
 public:
  HEIST_FIELDS(OrbitingCamera);
  HEIST_FIELD(engine::Ref<engine::GameObject>, focus);
  HEIST_FIELD(float, angularSpeed) = 20;  // degrees per second

  void LateUpdate() override;
};

}  // namespace heist
