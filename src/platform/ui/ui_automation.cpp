/*
 * Presses an interface object from code by sending it the pointer events of a click, or explains
 * in `why` what prevents it.
 */
#include "platform/ui/ui_automation.h"

#include "platform/engine/world.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace engine {

bool pressButton(GameObject& target, std::string& why) {
  if (!target.activeInHierarchy()) {
    why = target.path() + " is not active";
    return false;
  }
  if (!hasHandler<IPointerClickHandler>(target) && !hasHandler<IPointerDownHandler>(target)) {
    why = target.path() + " has no button, toggle or click handler";
    return false;
  }
  // Checked here because a Selectable ignores a press while not interactable, and the call would
  // still report success.
  if (Selectable* s = target.getComponent<Selectable>(); s && !s->isInteractable()) {
    why = target.path() + " is not interactable";
    return false;
  }
  // Layout runs first so that the centre read below is where the object now stands.
  target.world().system<UiSystem>().layout();
  PointerEventData d;
  d.pointerId = -1;
  if (RectTransform* rt = target.getComponent<RectTransform>()) {
    Vec3 c = rt->worldCenter();
    d.position = d.pressPosition = {c.x, c.y};
  }
  d.pointerEnter = &target;
  d.pointerPress = &target;
  d.clickCount = 1;
  // Down, up, click: the press is released before the click handler acts.
  executeEvent<IPointerDownHandler>(&target, [&](auto& h) { h.OnPointerDown(d); });
  executeEvent<IPointerUpHandler>(&target, [&](auto& h) { h.OnPointerUp(d); });
  executeEvent<IPointerClickHandler>(&target, [&](auto& h) { h.OnPointerClick(d); });
  return true;
}

}  // namespace engine
