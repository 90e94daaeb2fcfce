// A scroll view: a content rectangle moved inside a viewport by dragging (or the mouse
// wheel), horizontally and/or vertically. Unrestricted content moves freely, elastic content
// springs back inside the viewport after a drag, clamped content never leaves it.
//
// Normalised position: 0 shows the left (bottom) end of the content, 1 the right (top) end.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  HEIST_FIELDS(ScrollRect);
  HEIST_FIELD(Ref<RectTransform>, content);
  HEIST_FIELD(Ref<RectTransform>, viewport);  // the own rectangle when not set
  HEIST_FIELD(bool, horizontal) = true;
  HEIST_FIELD(bool, vertical) = true;
  HEIST_FIELD(MovementType, movementType) = MovementType::Elastic;
  HEIST_FIELD(float, elasticity) = 0.1f;  // seconds the spring takes, roughly
  HEIST_FIELD(bool, inertia) = true;
  HEIST_FIELD(float, decelerationRate) = 0.135f;  // velocity kept after one second
  HEIST_FIELD(float, scrollSensitivity) = 1;
  HEIST_FIELD(Event, onValueChanged);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v);
  void setVerticalNormalizedPosition(float v);
  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  RectTransform* viewRect() const;
  // The content's rectangle and the view's, both in the viewport's local space.
  Rect contentBounds() const;
  Rect viewBounds() const;

 private:
  // Moves the content by `delta` in viewport space.
  void moveContent(Vec2 delta);
  // How far the content must move (viewport space) to sit back inside the view.
  Vec2 calculateOffset(Vec2 delta) const;
  Vec2 toViewLocal(Vec2 screen) const;

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;  // content bounds min at the drag start
  Vec2 velocity_;
  Vec2 springVelocity_;
  Vec2 prevContentMin_;
  bool hasPrev_ = false;
};

}  // namespace engine
