/*
 * Snaps a point axis by axis; nearestEven and cellSize also serve InGameGrid.
 */
#include "safehouse/grid.h"

#include <cmath>

#include "platform/engine/transform.h"

namespace heist::safehouse {

float nearestEven(float v) {
  return std::nearbyint(v);  // the default rounding mode rounds halves to even
}

float cellSize(float size) {
  return std::isfinite(size) && size > 0 ? size : 1.0f;
}

engine::Vec3 Grid::GetNearestPointOnGrid(engine::Vec3 p) const {
  const engine::Vec3 g = transform().position();
  const float s = cellSize(size);
  // With s = 2, g.x = 1 and p.x = 2.4: 3.4 / 2 = 1.7 rounds to 2, giving 4 - 1 = 3.
  return {s * nearestEven((p.x + g.x) / s) - g.x, s * nearestEven((p.y + g.y) / s) - g.y,
          s * nearestEven((p.z + g.z) / s) - g.z};
}

}  // namespace heist::safehouse
