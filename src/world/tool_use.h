// The display's Attack control: swings the tool the wheel shows. The knife and the mace are
// the live player's to swing; the crowbar has its own animator.
#pragma once

#include "platform/engine/component.h"

namespace heist {

class ToolUse : public engine::Component {
 public:
  // The tools' places among the holder's children.
  static constexpr int kHand = 0, kCrowbar = 1, kKnife = 2, kMace = 3, kFlashlight = 4;

  void Attack();
};

}  // namespace heist
