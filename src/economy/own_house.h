// The trigger at a house's front: standing in it opens the purchase panel for that house.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace heist {

class OwnHouse : public engine::Component {
 public:
  HEIST_FIELDS(OwnHouse);
  HEIST_FIELD(int, houseIndex) = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace heist
