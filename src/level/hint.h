// A hint zone in a level: when the player walks in it shows a one-line hint for 1.5 s in the
// level controller's hint line, or opens the tutorial panel or a tip. The tutorial ("t4") and
// the first tip ("t7") stay away for good once closed; the second tip shows every time.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace heist {

class hint : public engine::Component {
 public:
  HEIST_FIELDS(hint);
  enum class State { Crouch = 0, Hint = 1, h2 = 2, h3 = 3 };

  // The hint line is cleared this long after each entry.
  static constexpr float kLineSeconds = 1.5f;

  HEIST_FIELD(std::string, text);                              // the hint line of a kind-0 zone
  HEIST_FIELD(engine::Ref<engine::GameObject>, crouchbutton);  // kept for the scene; not used
  HEIST_FIELD(engine::Ref<engine::GameObject>, tutorialpanel);
  HEIST_FIELD(engine::Ref<engine::GameObject>, tps);  // first tip
  HEIST_FIELD(engine::Ref<engine::GameObject>, tp2);  // second tip
  HEIST_FIELD(State, state) = State::Crouch;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The panels' close buttons.
  void Tutorial();
  void tp();
  void Tp2();

 private:
  engine::Routine clearLine();
};

}  // namespace heist
