// Sits on a button that asks for a rewarded ad (a lock's SKIP (AD), the menu's bonus and
// unlocks, the win panel's bonus, the shop's free piece) and keeps it greyed out and
// unclickable while no rewarded ad can be shown: ads switched off, none loaded yet, or no ad
// controller at all. A press then would show nothing and pay nothing.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class Button;
}

namespace heist {

class RewardedAdButton : public engine::Component {
 public:
  HEIST_FIELDS(RewardedAdButton);
  HEIST_FIELD(engine::Ref<engine::Button>, button);  // the own object's button when not set

  void Awake() override;
  void Update() override;
};

}  // namespace heist
