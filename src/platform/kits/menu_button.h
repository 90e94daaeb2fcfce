// A button of the kit's menus. The InputManager moves the selection over the active menu
// buttons below it, in the order of the hierarchy, and presses the selected one.
#pragma once

#include "platform/ui/button.h"

namespace engine {

class MenuButton : public Button {};

}  // namespace engine
