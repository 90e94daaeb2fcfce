// An item the player can pick up: its object's name is the item's name. It needs a collider
// for the look ray to find it.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace engine {

class Pickup : public Component {
 public:
  HEIST_FIELDS(Pickup);
  HEIST_FIELD(std::string, iconName);    // the picture the inventory screen shows for it
  HEIST_FIELD(bool, canExamine) = true;  // whether examine may turn it in front of the camera

  void Awake() override;
  // Where the item lay when its scene was built ("Room/Table/Laptop"): the saved game names
  // pickups by it, since a held item moves under the inventory.
  const std::string& homePath() const { return homePath_; }

 private:
  std::string homePath_;
};

}  // namespace engine
