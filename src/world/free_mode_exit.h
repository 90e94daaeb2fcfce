// Free mode's way back to the main menu: reports "FreeMode:Exit" and leaves through the level
// controller's menu operation (or, without one, loads the menu behind the loading screen).
#pragma once

#include "platform/engine/component.h"

namespace heist {

class FreeModeExit : public engine::Component {
 public:
  static constexpr int kMainMenuIndex = 1;

  // Control.
  void Freemodeexit();
};

}  // namespace heist
