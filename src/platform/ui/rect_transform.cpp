#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  if (!p) return nullptr;
  // Looked up again when the parent changes, or when it had none or its rectangle went away
  // and the world's structure has changed since (a parent with no rectangle keeps having none
  // until a component is added or one destroyed).
  RectTransform* cached = cachedParentRect_.get();
  const std::uint64_t now = world().structureGeneration();
  if (p != cachedParent_ || (!cached && cachedAt_ != now)) {
    cachedParent_ = p;
    cachedAt_ = now;
    cached = p->gameObject().getComponent<RectTransform>();
    cachedParentRect_ = cached;
  }
  return cached;
}

Vec2 RectTransform::parentSize() const {
  RectTransform* p = parentRect();
  return p ? p->size() : Vec2{};
}

Rect RectTransform::rect() const {
  Vec2 ps = parentSize();
  Vec2 s{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
         ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
         anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::sync() const {
  Vec3 lp = transform().localPosition();
  Vec2 ref = anchorReference();
  if (!tracking_ && lp == Vec3{}) {
    // A new rectangle whose Transform was never placed sits at its anchored position (a scene
    // file that gives anchors but no anchored position means an anchored position of zero).
    lp = {ref.x + anchored_.x, ref.y + anchored_.y, 0};
    transform().setLocalPosition(lp);
  } else if (!tracking_ || !(lp == lastLocal_)) {
    anchored_ = {lp.x - ref.x, lp.y - ref.y};  // someone moved the Transform: follow it
  } else if (!(ref == lastRef_)) {
    lp = {ref.x + anchored_.x, ref.y + anchored_.y, lp.z};  // the parent changed: keep anchors
    transform().setLocalPosition(lp);
  }
  lastLocal_ = lp;
  lastRef_ = ref;
  tracking_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  sync();
  return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec2 ref = anchorReference();
  Vec3 lp = transform().localPosition();
  lp = {ref.x + p.x, ref.y + p.y, lp.z};
  transform().setLocalPosition(lp);
  anchored_ = p;
  lastLocal_ = lp;
  lastRef_ = ref;
  tracking_ = true;
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float s) {
  Vec2 ps = parentSize();
  if (axis == 0)
    sizeDelta.x = s - ps.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = s - ps.y * (anchorMax.y - anchorMin.y);
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  Rect r = rect();
  const Mat4& m = transform().localToWorld();
  return {m.transformPoint({r.x, r.y, 0}), m.transformPoint({r.x, r.yMax(), 0}),
          m.transformPoint({r.xMax(), r.yMax(), 0}), m.transformPoint({r.xMax(), r.y, 0})};
}

Rect RectTransform::worldRect() const {
  auto c = worldCorners();
  Vec2 lo{c[0].x, c[0].y}, hi = lo;
  for (const Vec3& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::minMax(lo, hi);
}

Vec3 RectTransform::worldCenter() const {
  Vec2 c = rect().center();
  return transform().transformPoint({c.x, c.y, 0});
}

Vec3 RectTransform::widgetWorldPoint() const {
  Vec2 s = size();
  Vec3 local =
      transform().localPosition() + Vec3{(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y, 0};
  Transform* p = transform().parent();
  return p ? p->transformPoint(local) : local;
}

Vec3 RectTransform::worldPointInWidget(Vec3 worldPoint) const {
  return transform().inverseTransformPoint(worldPoint);
}

bool RectTransform::containsScreenPoint(Vec2 sp) const {
  // Screen-space rectangles lie in the x-y plane: invert the 2-D part of the matrix only.
  const Mat4& m = transform().localToWorld();
  float a = m.at(0, 0), b = m.at(1, 0), c = m.at(0, 1), d = m.at(1, 1);
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;  // seen edge-on (zero scale): contains nothing
  float px = sp.x - m.at(0, 3), py = sp.y - m.at(1, 3);
  Vec2 local{(d * px - c * py) / det, (a * py - b * px) / det};
  return rect().contains(local);
}

}  // namespace engine
