// Free mode's way back to the main menu: reports "FreeMode:Exit" and loads the menu behind
// the loading screen.
#pragma once

#include "platform/engine/component.h"

namespace heist {

class FreeModeExit : public engine::Component {
 public:
  // Control.
  void Freemodeexit();
};

}  // namespace heist
