// Pointer and drag events, and the handler interfaces a component implements to receive them.
// The event system finds handlers by dynamic_cast on the components of the object under the
// pointer, walking up to its parents until one has the handler.
#pragma once

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = -1;     // -1 the mouse, otherwise the touch's finger id
  Vec2 position;          // screen pixels, origin at the bottom left
  Vec2 delta;             // movement since the previous event of this pointer
  Vec2 pressPosition;     // where the press began
  float scrollDelta = 0;  // mouse wheel steps this frame
  bool dragging = false;
  int clickCount = 0;
  Ref<GameObject> pointerEnter;  // the object under the pointer (the raycast hit)
  Ref<GameObject> pointerPress;  // the object that received the press
  Ref<GameObject> pointerDrag;   // the object that receives the drag
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
