// A trigger zone of the safehouse. State 0: a next-mission zone that offers its panel;
// 1: an edit zone that starts edit mode once per entry of a walking player (hiding and
// showing the player for edit mode is no entry); 2: a one-time edit zone that shows
// its room's grid, starts edit mode and switches itself off 1 s later.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace heist::safehouse {

class NxtMission : public engine::Component {
 public:
  HEIST_FIELDS(NxtMission);
  static constexpr float kOneTimeOffSeconds = 1.0f;

  HEIST_FIELD(int, state) = 1;
  HEIST_FIELD(engine::Ref<engine::GameObject>, grid);
  HEIST_FIELD(engine::Ref<engine::GameObject>, roof);
  HEIST_FIELD(bool, on) = false;

  void close();
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine switchOff();
};

}  // namespace heist::safehouse
