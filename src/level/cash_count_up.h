// The win panel's cash: from the moment the panel shows, the number rolls up from nothing to
// the player's cash (the settings key "Coins") in `seconds` of real time, then follows it (a
// bonus paid on the panel rolls on from where it stood); the coin sound rings as it lands.
// The text changes only when the number shown does.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace heist {

class CashCountUp : public engine::Component {
 public:
  HEIST_FIELDS(CashCountUp);
  HEIST_FIELD(engine::Ref<engine::Text>, text);  // the own object's text when not set
  HEIST_FIELD(float, seconds) = 1.2f;            // the roll from nothing to the cash

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  int shown() const { return shown_; }

 private:
  void show(int value);
  float value_ = 0;  // where the roll stands
  float speed_ = 0;  // per second
  int shown_ = -1;
  bool landed_ = false;
};

}  // namespace heist
