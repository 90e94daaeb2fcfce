/*
 * Slides a content rectangle behind a viewport and reports the moves through onValueChanged. Drag
 * and wheel events become a wanted shift in viewport space, calculateOffset tells how far that
 * shift would overrun the view, and moveContent carries it out. With no drag going on, LateUpdate
 * springs or coasts the content from the stored speeds. OnDrag does nothing until OnBeginDrag has
 * recorded the starting points.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

// The stretch a dragged elastic view gives beyond its end: less and less per pixel pulled.
float rubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = overStretching < 0 ? -1.0f : 1.0f;
  // A pull of 100 in a view of 400 gives (1 - 1 / 1.1375) * 400, about 48; longer pulls approach
  // the view size.
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * s;
}

// Critically damped spring toward `target`, reaching it in about `smoothTime` seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step reached or passed the target: land on it and drop the speed, so the spring does not
  // overshoot.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

Rect boundsIn(const Transform& space, const RectTransform& rt) {
  auto corners = rt.worldCorners();
  Vec3 first = space.inverseTransformPoint(corners[0]);
  Vec2 lo{first.x, first.y}, hi = lo;
  for (const Vec3& w : corners) {
    Vec3 p = space.inverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::minMax(lo, hi);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().getComponent<RectTransform>();
}

Rect ScrollRect::viewBounds() const {
  RectTransform* v = viewRect();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentBounds() const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return {};
  return boundsIn(v->transform(), *c);
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect cb = contentBounds(), vb = viewBounds();
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    // Content that fits has no hidden part to divide by, so the answer is one end or the other.
    // Otherwise content of 1000 in a view of 400, starting 150 before it, gives 150 / 600 = 0.25.
    if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
    return (vMin - cMin) / (cSize - vSize);
  };
  return {axis(cb.x, cb.width, vb.x, vb.width), axis(cb.y, cb.height, vb.y, vb.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  Rect cb = contentBounds(), vb = viewBounds();
  float hidden_x = cb.width - vb.width, hidden_y = cb.height - vb.height;
  // The inverse of normalizedPosition: p = 0.25 with 600 hidden puts the content's minimum 150
  // before the view's. p is not clamped to 0..1.
  Vec2 delta{(vb.x - p.x * hidden_x) - cb.x, (vb.y - p.y * hidden_y) - cb.y};
  // Shifts under a hundredth are dropped, so setting the present position again neither fires
  // onValueChanged nor stops a coasting view.
  if (std::fabs(delta.x) < 0.01f) delta.x = 0;
  if (std::fabs(delta.y) < 0.01f) delta.y = 0;
  if (delta.x == 0 && delta.y == 0) return;
  moveContent(delta);
  velocity_ = {};
}

void ScrollRect::setHorizontalNormalizedPosition(float v) {
  setNormalizedPosition({v, normalizedPosition().y});
}
void ScrollRect::setVerticalNormalizedPosition(float v) {
  setNormalizedPosition({normalizedPosition().x, v});
}

void ScrollRect::moveContent(Vec2 delta) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return;
  // The move is measured in viewport space; the content's position lives in its parent's.
  Vec3 w0 = v->transform().transformPoint({0, 0, 0});
  // Subtracting two converted points cancels the translation and leaves rotation and scale, which
  // is what a displacement needs.
  Vec3 w1 = v->transform().transformPoint({delta.x, delta.y, 0});
  Transform* parent = c->transform().parent();
  Vec3 d = parent ? parent->inverseTransformPoint(w1) - parent->inverseTransformPoint(w0) : w1 - w0;
  c->setAnchoredPosition(c->anchoredPosition() + Vec2{d.x, d.y});
  onValueChanged.invoke(world());
}

// Tests the content as if already moved by `delta` and returns the further shift needed. With a
// view of 0 to 400 and longer content ending at 400, a delta of -50 opens a gap at the end and
// gives 50.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Rect cb = contentBounds(), vb = viewBounds();
  Vec2 lo = cb.min() + delta, hi = cb.max() + delta;
  auto axis = [](float lo, float hi, float vLo, float vHi) {
    if (lo > vLo) return vLo - lo;  // a gap at the start: move back
    if (hi < vHi) return vHi - hi;  // a gap at the end
    return 0.0f;
  };
  if (horizontal) offset.x = axis(lo.x, hi.x, vb.x, vb.xMax());
  if (vertical) offset.y = axis(lo.y, hi.y, vb.y, vb.yMax());
  // Content smaller than the view keeps to its start (left, top).
  if (horizontal && cb.width < vb.width) offset.x = vb.x - lo.x;
  if (vertical && cb.height < vb.height) offset.y = vb.yMax() - hi.y;
  return offset;
}

Vec2 ScrollRect::toViewLocal(Vec2 screen) const {
  RectTransform* v = viewRect();
  if (!v) return screen;
  Vec3 p = v->transform().inverseTransformPoint({screen.x, screen.y, 0});
  return {p.x, p.y};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content.get()) return;
  dragging_ = true;
  velocity_ = {};
  pointerStart_ = toViewLocal(data.position);
  contentStart_ = contentBounds().min();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content.get()) return;
  // Measured from the drag's start, not from the last event, so the rubber resistance does not
  // pile up and the content comes back with the pointer.
  Vec2 pointerDelta = toViewLocal(data.position) - pointerStart_;
  Vec2 wanted = contentStart_ + pointerDelta;
  Vec2 current = contentBounds().min();
  if (!horizontal) wanted.x = current.x;
  if (!vertical) wanted.y = current.y;
  Vec2 delta = wanted - current;
  Vec2 offset = calculateOffset(delta);
  if (movementType == MovementType::Clamped) {
    delta += offset;
  } else if (movementType == MovementType::Elastic) {
    Rect vb = viewBounds();
    // The offset undoes the whole overrun and rubberDelta gives part of it back: pulled 100 past
    // the start of a view of 400, offset is -100 and a gap of about 48 remains.
    if (offset.x != 0) delta.x = delta.x + offset.x - rubberDelta(offset.x, vb.width);
    if (offset.y != 0) delta.y = delta.y + offset.y - rubberDelta(offset.y, vb.height);
  }
  if (delta.x != 0 || delta.y != 0) moveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content.get()) return;
  Vec2 delta{0, 0};
  // One wheel step scrolls 20 reference pixels, the way a list expects.
  float step = data.scrollDelta * 20 * scrollSensitivity;
  if (vertical)
    delta.y = -step;
  else if (horizontal)
    delta.x = step;
  Vec2 offset = calculateOffset(delta);
  if (movementType == MovementType::Clamped) delta += offset;
  moveContent(delta);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = springVelocity_ = {};
  // Forgets the last position, so a move made while disabled is not taken for drag speed.
  hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content.get()) return;
  float dt = world().time().unscaledDeltaTime;
  Vec2 offset = calculateOffset({});
  if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || velocity_.sqrMagnitude() > 0)) {
    Vec2 delta{};
    for (int axis = 0; axis < 2; ++axis) {
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      float off = axis == 0 ? offset.x : offset.y;
      float& sv = axis == 0 ? springVelocity_.x : springVelocity_.y;
      float d = 0;
      if (movementType == MovementType::Elastic && off != 0) {
        // The spring runs on the remaining distance, from 0 to off, so the result is this frame's
        // share; sv carries its speed between frames.
        float target = smoothDamp(0, off, sv, elasticity, dt);
        d = target;
        v = 0;
      } else if (inertia) {
        // The power of dt makes the decay independent of the frame rate: at 0.135, a speed of 1000
        // falls to 135 after one second, in 10 frames or 100.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        d = v * dt;
      } else {
        v = 0;
      }
      (axis == 0 ? delta.x : delta.y) = d;
    }
    if (movementType == MovementType::Clamped) delta += calculateOffset(delta);
    if (delta.x != 0 || delta.y != 0) moveContent(delta);
  }
  // Track the drag's speed so the content coasts when let go.
  Vec2 now = contentBounds().min();
  // Blends in the content's measured speed, a fifth of the difference at dt = 0.02 and all of it
  // from 0.1 s up, which evens out jerky frames.
  if (dragging_ && inertia && hasPrev_ && dt > 0) {
    Vec2 v = (now - prevContentMin_) / dt;
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
  }
  prevContentMin_ = now;
  hasPrev_ = true;
}

}  // namespace engine
