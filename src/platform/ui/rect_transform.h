// The rectangle of a user-interface object, laid out inside its parent's rectangle.
//
// The object's Transform keeps the hierarchy and the local position; this component adds the
// anchors (fractions of the parent's rectangle), the pivot (a fraction of its own rectangle),
// the anchored position (the pivot's offset from the anchor reference point) and the size
// delta (the size beyond the anchors' span). Under a screen-space canvas world coordinates are
// screen pixels, origin at the bottom left.
//
//   local position = anchor reference + anchored position
//   anchor reference = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//   size = parent size * (anchorMax - anchorMin) + sizeDelta
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  HEIST_FIELDS(RectTransform);
  HEIST_FIELD(Vec2, anchorMin){0.5f, 0.5f};
  HEIST_FIELD(Vec2, anchorMax){0.5f, 0.5f};
  HEIST_FIELD(Vec2, pivot){0.5f, 0.5f};
  HEIST_FIELD(Vec2, sizeDelta){100, 100};

  void Awake() override { sync(); }
  // Laid out as it comes on: the UI system lays out only the rectangles switched on.
  void OnEnable() override { sync(); }

  // The pivot's offset from the anchor reference point. Writing the Transform's local
  // position directly (a tween, a drag) moves the anchored position with it.
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // The rectangle in this object's local space (relative to the pivot).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Sets the width (axis 0) or height (axis 1) keeping the anchors.
  void setSizeWithCurrentAnchors(int axis, float size);

  // The four corners in world space: bottom left, top left, top right, bottom right.
  std::array<Vec3, 4> worldCorners() const;
  // The axis-aligned bounds of the world corners (the screen rectangle under a screen-space
  // canvas).
  Rect worldRect() const;
  // The true world centre of the rectangle (own scale and rotation included).
  Vec3 worldCenter() const;
  // The centre of the rectangle placed at the local position, ignoring the object's own scale
  // and rotation, in world space: local position + ((0.5 - pivot) * size), through the parent.
  Vec3 widgetWorldPoint() const;
  // A world point in this object's local space.
  Vec3 worldPointInWidget(Vec3 worldPoint) const;
  // Whether a screen point falls inside the rectangle (screen-space canvases).
  bool containsScreenPoint(Vec2 screenPoint) const;

  // The parent's RectTransform (none under a non-UI parent).
  RectTransform* parentRect() const;
  // Re-reads the Transform after outside writes and follows a changed parent rectangle; the
  // UI system calls it once a frame for every rectangle switched on.
  void sync() const;

 private:
  Vec2 anchorReference() const;
  Vec2 parentSize() const;

  mutable const Transform* cachedParent_ = nullptr;  // the parent the cache below is for
  mutable Ref<RectTransform> cachedParentRect_;
  mutable std::uint64_t cachedAt_ = 0;  // the world's structure generation at the lookup
  mutable Vec2 anchored_{};
  mutable Vec3 lastLocal_{};
  mutable Vec2 lastRef_{};
  mutable bool tracking_ = false;
};

// Whether `screenPoint` lies inside `rt`'s rectangle.
inline bool rectangleContainsScreenPoint(const RectTransform& rt, Vec2 screenPoint) {
  return rt.containsScreenPoint(screenPoint);
}

}  // namespace engine
