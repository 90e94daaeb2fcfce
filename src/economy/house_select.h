// The houses of the street and their purchase: the buy button of the house whose trigger the
// player stands in shows its price and is enabled while the cash covers it. Buying records
// the house as owned, takes its price, removes its barrier, opens its door and, 0.9 s later,
// shows its edit-mode entry and hands that zone to edit mode.
#pragma once

#include <vector>

#include "economy/house_prints.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"

namespace heist {

class HouseSelect : public engine::Component {
 public:
  HEIST_FIELDS(HouseSelect);
  static inline engine::InstanceSlot<HouseSelect> instance;
  static constexpr float kEntrySeconds = 0.9f;

  HEIST_FIELD(std::vector<HousePrints>, houses);
  HEIST_FIELD(int, currentHouseIndex) = 0;
  HEIST_FIELD(engine::Ref<engine::Button>, buyButton);  // its child text shows the price
  HEIST_FIELD(engine::Ref<engine::GameObject>, panel);
  HEIST_FIELD(int, hIndex) = 0;
  HEIST_FIELD(engine::Ref<engine::GameObject>, player);  // tag "Player"
  HEIST_FIELD(engine::Ref<engine::GameObject>, startpoint);

  void Start() override;
  void Update() override;
  void UnlockHouse();

  bool owned(const HousePrints& house) const;

 private:
  engine::Routine showEntry(int house);
};

}  // namespace heist
