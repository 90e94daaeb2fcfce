/*
 * Turns key presses and pointer movement into a selection over menu buttons. Update reads the
 * input each frame and steps the selection through moveSelection, presses the selected button, or
 * selects the one under a moving pointer. The selection itself lives in the world's EventSystem,
 * so nothing is cached here and the button list is gathered afresh for each step.
 */
#include "platform/kits/input_manager.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/menu_button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace engine {

std::vector<MenuButton*> InputManager::buttons() const {
  GameObject* root = menuRoot ? menuRoot.get() : &gameObject();
  std::vector<MenuButton*> out;
  for (MenuButton* b : root->getComponentsInChildren<MenuButton>(false))
    if (b->isInteractable()) out.push_back(b);
  return out;
}

MenuButton* InputManager::selected() const {
  EventSystem* es = EventSystem::current(world());
  GameObject* sel = es ? es->selectedGameObject() : nullptr;
  return sel ? sel->getComponent<MenuButton>() : nullptr;
}

MenuButton* InputManager::moveSelection(int step) {
  std::vector<MenuButton*> list = buttons();
  EventSystem* es = EventSystem::current(world());
  if (list.empty() || !es) return nullptr;
  auto it = std::find(list.begin(), list.end(), selected());
  int n = static_cast<int>(list.size());
  // A selection outside the list enters at the first button going forward and at the last going
  // back. Adding n before the second % n lifts a negative remainder: with n = 3, index 0 and step
  // -1, -1 % 3 is -1 and (-1 + 3) % 3 gives 2.
  int index = it == list.end() ? (step >= 0 ? 0 : n - 1)
                               : ((static_cast<int>(it - list.begin()) + step) % n + n) % n;
  list[static_cast<size_t>(index)]->Select();
  return list[static_cast<size_t>(index)];
}

void InputManager::PressSelected() {
  if (MenuButton* b = selected(); b && b->isInteractable()) b->Press();
}

void InputManager::Update() {
  Input& in = world().input();
  bool shift = in.getKey("left shift");
  if (in.getKeyDown("down") || in.getKeyDown("s") || (in.getKeyDown("tab") && !shift))
    moveSelection(1);
  if (in.getKeyDown("up") || in.getKeyDown("w") || (in.getKeyDown("tab") && shift))
    moveSelection(-1);
  if (in.getKeyDown("return") || in.getKeyDown("enter") || in.getKeyDown("space")) PressSelected();
  // A pointer at rest is ignored, so it does not undo a selection made with the keys.
  if (in.mouseDelta().sqrMagnitude() > 0) {
    GameObject* hit = world().system<UiSystem>().raycast(in.mousePosition());
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
      if (auto* b = t->gameObject().getComponent<MenuButton>()) {
        // The nearest MenuButton ends the climb even when it is not interactable, so a button
        // further up is not selected in its place.
        if (b->isInteractable() && b != selected()) b->Select();
        break;
      }
  }
}

}  // namespace engine
