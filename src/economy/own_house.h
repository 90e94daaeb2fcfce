// The trigger at a house's front: standing in it opens the purchase panel for that house.
#pragma once

#include "platform/engine/component.h"

namespace heist {

class OwnHouse : public engine::Component {
 public:
  int houseIndex = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace heist
