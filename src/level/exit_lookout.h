// The arrival view's camera move: when its object (the arrival view) comes up, a camera of its
// own rises over the open ground beside the exit and closes in on it, so the player sees where
// the way out is; `length` seconds of real time later it hands the player back through the
// level controller's Cam(), as the view's Continue button would. The player's own camera is
// away meanwhile (the arrival view hides the player).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class ExitLookout : public engine::Component {
 public:
  HEIST_FIELDS(ExitLookout);
  // carries the camera, switched on while this is up
  HEIST_FIELD(engine::Ref<engine::GameObject>, view);
  HEIST_FIELD(engine::Ref<engine::GameObject>, exit);  // what it shows; "Exit" when unset
  HEIST_FIELD(float, length) = 3.5f;  // seconds of real time before the player is back

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The camera's offset from the exit's floor `t` seconds in, along `way` (the open ground):
  // from high and far to low and near.
  engine::Vec3 offsetAt(float t, engine::Vec3 way) const;

 private:
  void place(float t);
  void chooseWay();
  float elapsed_ = 0;
  bool handedBack_ = false;
  engine::Vec3 centre_{};
  engine::Vec3 way_{0, 0, -1};
  float room_ = 8;  // metres of open ground along the way
};

}  // namespace heist
