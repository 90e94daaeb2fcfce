// Words for the hand that holds a phone: on a touch screen the text of the same object reads
// `touch` in place of the words it has for keys and a pointer ("hold A (or TURN)" becomes
// "hold TURN"), or, with `hide`, the object is switched off there (a key's picture that no
// finger can press). On a desktop it leaves the object alone.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace engine {

class TouchWords : public Component {
 public:
  HEIST_FIELDS(TouchWords);
  HEIST_FIELD(std::string, touch);
  HEIST_FIELD(bool, hide) = false;

  void Awake() override { apply(); }
  void OnEnable() override { apply(); }

 private:
  void apply();
};

}  // namespace engine
