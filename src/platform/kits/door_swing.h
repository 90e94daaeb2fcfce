// Swings a door's leaf about its hinge when a control opens it (a lock's win event). The
// leaf may ride on the locked door, which the same win hides: Open first moves the leaf onto
// `frame` (where it stands in the world stays), so the leaf stays seen while the door object,
// its collider and its navigation obstacle are gone.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;

class DoorSwing : public Component {
 public:
  HEIST_FIELDS(DoorSwing);
  // carries the leaf once open; the leaf stays where it is when unset
  HEIST_FIELD(Ref<GameObject>, frame);
  HEIST_FIELD(float, angle) = 90;   // degrees about the hinge's up axis when fully open
  HEIST_FIELD(float, seconds) = 1;  // how long the swing takes

  void Open();
  void Update() override;

  bool opened() const { return opened_; }
  // 0 closed .. 1 fully open.
  float progress() const { return seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f; }

 private:
  void pose();
  bool opened_ = false;
  float elapsed_ = 0;
  Quat closed_{};
};

}  // namespace engine
