// An axis-aligned rectangle: x, y is the minimum corner (bottom left on screen), then the size.
#pragma once

#include <algorithm>

#include "platform/engine/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static constexpr Rect minMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Edges included, so neighbouring rectangles both contain their shared edge.
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  Rect intersect(const Rect& o) const {
    float lx = std::max(x, o.x), ly = std::max(y, o.y);
    float hx = std::min(xMax(), o.xMax()), hy = std::min(yMax(), o.yMax());
    return {lx, ly, std::max(0.0f, hx - lx), std::max(0.0f, hy - ly)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
