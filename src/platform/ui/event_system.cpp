/*
 * Turns each frame's touches and mouse state into handler calls, keeping one Pointer record per
 * finger and one for the mouse between frames. process() moves a pointer before it presses or
 * releases it, because both work from the hit that move() stored. A press chooses the objects that
 * later receive the up, click and drag, and release() clears them again. Pointers that end, vanish
 * or lose the event system go through forget(), which closes an open press and hover before the
 * record is dropped.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace engine {

EventSystem* EventSystem::current(World& world) {
  return world.findObjectOfType<EventSystem>();
}

// Finds or creates the record. Adding one may reallocate pointers_, so a returned reference must
// not be kept across a call with another id.
EventSystem::Pointer& EventSystem::pointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back(Pointer{});
  pointers_.back().id = id;
  pointers_.back().data.pointerId = id;
  return pointers_.back();
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointerId) return p.data.pointerEnter.get() != nullptr;
  return false;
}

void EventSystem::Awake() {
  interfaceSoundSource(world());
}

void EventSystem::Update() {
  process();
}

void EventSystem::OnDisable() {
  for (Pointer& p : pointers_) forget(p);
  pointers_.clear();
}

void EventSystem::move(Pointer& p, Vec2 position) {
  PointerEventData& d = p.data;
  // The delta needs the old position, so it is taken before the overwrite below.
  d.delta = position - p.position;
  p.position = d.position = position;
  d.scrollDelta = 0;
  GameObject* hit = world().system<UiSystem>().raycast(position);
  d.pointerEnter = hit;

  // Hover follows the nearest enter handler, not the raw hit, so moving between two children of
  // one handler sends no exit or enter.
  GameObject* hoverNow = eventHandlerFor<IPointerEnterHandler>(hit);
  GameObject* hoverWas = p.hover.get();
  if (hoverNow != hoverWas) {
    if (hoverWas) executeEvent<IPointerExitHandler>(hoverWas, [&](auto& h) { h.OnPointerExit(d); });
    if (hoverNow)
      executeEvent<IPointerEnterHandler>(hoverNow, [&](auto& h) { h.OnPointerEnter(d); });
    p.hover = hoverNow;
  }

  if (!p.pressed) return;
  GameObject* dragTarget = d.pointerDrag.get();
  if (dragTarget && !d.dragging) {
    Vec2 moved = position - d.pressPosition;
    // Squares are compared to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
    // starts the drag.
    if (moved.sqrMagnitude() >= dragThreshold * dragThreshold) {
      // A drag takes the pointer from whatever was pressed: it gets its up and no click.
      if (GameObject* pressObj = d.pointerPress.get(); pressObj && pressObj != dragTarget) {
        executeEvent<IPointerUpHandler>(pressObj, [&](auto& h) { h.OnPointerUp(d); });
        p.eligibleForClick = false;
        // Cleared so that release() does not send this object a second up.
        d.pointerPress = nullptr;
      }
      d.dragging = true;
      executeEvent<IBeginDragHandler>(dragTarget, [&](auto& h) { h.OnBeginDrag(d); });
    }
  }
  if (d.dragging && d.delta.sqrMagnitude() > 0) {
    if (GameObject* target = d.pointerDrag.get())
      executeEvent<IDragHandler>(target, [&](auto& h) { h.OnDrag(d); });
  }
}

void EventSystem::press(Pointer& p) {
  PointerEventData& d = p.data;
  p.pressed = true;
  p.eligibleForClick = true;
  d.dragging = false;
  d.delta = {};
  d.pressPosition = p.position;
  GameObject* hit = d.pointerEnter.get();

  // Pressing anything but the selected object (or nothing) clears the selection first.
  GameObject* downTarget = eventHandlerFor<IPointerDownHandler>(hit);
  // Cleared before the down is delivered, so a handler that selects its object in OnPointerDown
  // keeps that selection.
  if (selected_.get() && selected_.get() != downTarget) selected_ = nullptr;
  if (downTarget)
    executeEvent<IPointerDownHandler>(downTarget, [&](auto& h) { h.OnPointerDown(d); });
  // An object with only a click handler still has to be remembered here, or release() could not
  // match it.
  d.pointerPress = downTarget ? downTarget : eventHandlerFor<IPointerClickHandler>(hit);
  d.pointerDrag = eventHandlerFor<IDragHandler>(hit);
}

void EventSystem::release(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* hit = d.pointerEnter.get();
  GameObject* pressObj = d.pointerPress.get();
  if (pressObj) executeEvent<IPointerUpHandler>(pressObj, [&](auto& h) { h.OnPointerUp(d); });
  GameObject* clickTarget = eventHandlerFor<IPointerClickHandler>(hit);
  // A click needs the nearest click handler under the release to be the very object that took the
  // press.
  if (p.eligibleForClick && pressObj && pressObj == clickTarget) {
    ++d.clickCount;
    executeEvent<IPointerClickHandler>(clickTarget, [&](auto& h) { h.OnPointerClick(d); });
  }
  if (d.dragging) {
    // The drop goes out before the end of the drag, while pointerDrag still tells the receiver
    // what was dragged.
    if (hit) executeHierarchy<IDropHandler>(hit, [&](auto& h) { h.OnDrop(d); });
    if (GameObject* target = d.pointerDrag.get())
      executeEvent<IEndDragHandler>(target, [&](auto& h) { h.OnEndDrag(d); });
  }
  p.pressed = false;
  p.eligibleForClick = false;
  d.dragging = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
}

void EventSystem::forget(Pointer& p) {
  // Releasing first lets the pressed object get its up, and a dragged one its end, before the
  // hover exit.
  if (p.pressed) {
    p.eligibleForClick = false;  // a vanished finger clicks nothing
    release(p);
  }
  if (GameObject* h = p.hover.get())
    executeEvent<IPointerExitHandler>(h, [&](auto& x) { x.OnPointerExit(p.data); });
  p.hover = nullptr;
}

void EventSystem::process() {
  Input& in = world().input();
  for (Pointer& p : pointers_) p.seen = false;

  // Touches.
  for (const Touch& t : in.touches()) {
    Pointer& p = pointer(t.fingerId);
    p.seen = true;
    bool fresh = !p.pressed;
    // A new finger starts where it lands, so its first delta is zero and not a jump from the
    // origin.
    if (fresh) p.position = t.position;
    move(p, t.position);
    // A touch first seen as Ended is pressed here and released below, so a tap within one frame
    // still clicks.
    if (fresh && t.phase != TouchPhase::Canceled) press(p);
    if (t.phase == TouchPhase::Canceled) p.eligibleForClick = false;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      if (p.pressed) release(p);
      forget(p);
    }
  }
  bool touching = !in.touches().empty();

  // The mouse.
  Pointer& m = pointer(-1);
  m.seen = true;
  move(m, in.mousePosition());
  // Must follow move(), which zeroes scrollDelta and finds the object to scroll.
  if (float s = in.scrollDelta(); s != 0 && m.data.pointerEnter.get()) {
    m.data.scrollDelta = s;
    executeHierarchy<IScrollHandler>(m.data.pointerEnter.get(),
                                     [&](auto& h) { h.OnScroll(m.data); });
  }
  bool held = in.getMouseButton(0);
  bool downNow = in.getMouseButtonDown(0);
  bool upNow = in.getMouseButtonUp(0);
  // Testing downNow as well as held catches a click shorter than a frame: it presses here and
  // releases on the next line.
  if (!m.pressed && !touching && (downNow || held)) press(m);
  if (m.pressed && (!held || upNow)) release(m);

  // Fingers that went away without an end.
  for (Pointer& p : pointers_)
    if (!p.seen) forget(p);
  std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });
  // Lifted fingers are done once their up was delivered.
  std::erase_if(pointers_, [&](const Pointer& p) {
    // The mouse record stays for good, keeping its hover and position between frames.
    if (p.id < 0) return false;
    for (const Touch& t : in.touches())
      if (t.fingerId == p.id)
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    return false;
  });
}

}  // namespace engine
