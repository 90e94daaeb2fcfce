// The snapping grid of furniture drops. A point snaps per axis to the nearest multiple of
// `size` measured from the grid object, halves going to the even neighbour.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace heist::safehouse {

// The integer nearest to v, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> 0).
float nearestEven(float v);

class Grid : public engine::Component {
 public:
  HEIST_FIELDS(Grid);
  HEIST_FIELD(float, size) = 1;
  HEIST_FIELD(int, gridSizeX) = 10;  // extent drawn by the authoring tools only
  HEIST_FIELD(int, gridsizeZ) = 10;

  // size × N((p + g) / size) − g per axis, g the grid object's world position.
  engine::Vec3 GetNearestPointOnGrid(engine::Vec3 position) const;
};

// A usable cell size: `size` when it is a positive finite number, else 1.
float cellSize(float size);

}  // namespace heist::safehouse
