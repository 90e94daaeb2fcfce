// A house's front door on its hinge: it swings open while its animator is enabled and in
// the state "Open", over that state's length, and stands closed otherwise.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace heist {

class HouseDoor : public engine::Component {
 public:
  HEIST_FIELDS(HouseDoor);
  HEIST_FIELD(float, openAngle) = -100;  // degrees about the vertical, from the closed door
  HEIST_FIELD(float, closedYaw) = 0;

  void Update() override;
};

}  // namespace heist
