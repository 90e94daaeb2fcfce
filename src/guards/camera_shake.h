// A camera's short shake, as when the player is caught: for `seconds` of game time the
// camera's object is jolted off its place and tilted a little, by at most `strength` metres
// and `tilt` degrees, fading to nothing. The jolt is laid on after everything else has moved
// the camera this frame and taken off again once the frame is drawn, so the controllers that
// place the camera never see it. While game time stands still (paused, an ad up) it waits.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace engine {
class World;
}

namespace heist {

class CameraShake : public engine::Component {
 public:
  HEIST_FIELDS(CameraShake);
  HEIST_FIELD(float, seconds) = 0.4f;
  HEIST_FIELD(float, strength) = 0.05f;  // metres at the start
  HEIST_FIELD(float, tilt) = 2.0f;       // degrees at the start

  void LateUpdate() override;
  void OnDisable() override;

  // Starts the shake afresh (a control, and what a catch calls).
  void Shake();
  // Game seconds of shake left.
  float remaining() const { return remaining_; }
  // How far the camera stands off its place this frame, metres (0 when still).
  float offset() const { return offset_; }

  // Shakes every camera of the world that can shake, those not shown yet included.
  static void shakeAll(engine::World& world);

 private:
  engine::Routine settle();
  void restore();
  float remaining_ = 0, offset_ = 0, clock_ = 0;
  bool applied_ = false, settling_ = false;
  engine::Vec3 restPosition_;
  engine::Quat restRotation_;
};

}  // namespace heist
