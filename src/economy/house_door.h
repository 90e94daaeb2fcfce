// A house's front door on its hinge: it swings open while its animator is enabled and in
// the state "Open", over that state's length, and stands closed otherwise.
#pragma once

#include "platform/engine/component.h"

namespace heist {

class HouseDoor : public engine::Component {
 public:
  float openAngle = -100;  // degrees about the vertical, from the closed door
  float closedYaw = 0;

  void Update() override;
};

}  // namespace heist
