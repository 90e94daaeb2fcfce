/*
 * Pointer clicks and direct presses share one path, which checks interactability first.
 */
#include "platform/ui/button.h"

#include "platform/engine/world.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!isInteractable()) return;
  clicked();
  onClick.invoke(world());
}

}  // namespace engine
