// The noises the player's feet make: a running step carries far, a walking step a little,
// a crouched step not at all, and landing from a height makes a thud that grows with the
// fall. Reported to the world's noise board for the guards' ears.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class FirstPersonController;
}

namespace heist {

class PlayerNoise : public engine::Component {
 public:
  HEIST_FIELDS(PlayerNoise);
  HEIST_FIELD(float, walkStep) = 0.55f;  // seconds between two walking steps
  HEIST_FIELD(float, runStep) = 0.33f;   // seconds between two running steps
  // m/s downward at which a landing is heard (a drop of about 0.6 m)
  HEIST_FIELD(float, landSpeed) = 3.5f;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::FirstPersonController> controller_;
  float stepWait_ = 0;
  float lastY_ = 0;
  float fallSpeed_ = 0;  // m/s downward in the last frame
  bool started_ = false;
};

}  // namespace heist
