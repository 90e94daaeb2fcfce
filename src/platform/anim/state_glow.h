// Lights a picture while its object's animator is in one state: the key of a dial pad glows
// and swells for as long as its press plays (and at least `hold` seconds), so a sequence
// played by the lock can be followed by eye as well as by ear.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

class StateGlow : public Component {
 public:
  HEIST_FIELDS(StateGlow);
  HEIST_FIELD(std::string, state) = "ButtonPress";
  HEIST_FIELD(Color, litColor){1.0f, 0.85f, 0.3f, 1};
  HEIST_FIELD(float, hold) = 0.35f;  // seconds the glow lasts after the state was entered, at least
  HEIST_FIELD(float, scale) = 1.12f;  // the picture's size while lit

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  bool lit() const { return lit_; }

 private:
  void apply(bool on);
  Color base_ = Color::white();
  Vec3 baseScale_{1, 1, 1};
  bool lit_ = false;
  bool captured_ = false;
  bool seen_ = false, pressed_ = false;
  int entries_ = 0;
};

}  // namespace engine
