// The kit's menu input: Up/Down (or W/S) and Tab move the selection over the active,
// interactable menu buttons under `menuRoot` (this object when unset); Enter or Space presses
// the selected one; a pointer over a menu button selects it.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;
class MenuButton;

class InputManager : public Component {
 public:
  HEIST_FIELDS(InputManager);
  HEIST_FIELD(Ref<GameObject>, menuRoot);

  void Update() override;
  // The buttons navigation moves over, in hierarchy order.
  std::vector<MenuButton*> buttons() const;
  MenuButton* selected() const;
  // Moves the selection by `step` (wrapping) and returns the new selection.
  MenuButton* moveSelection(int step);
  void PressSelected();
};

}  // namespace engine
