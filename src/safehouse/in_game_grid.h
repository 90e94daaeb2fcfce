// The visible floor of an edit room: a checkerboard of tiles laid out when it starts, and
// the highlight of the tile under the pointer.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "safehouse/tile.h"

namespace heist::safehouse {

class InGameGrid : public engine::Component {
 public:
  HEIST_FIELDS(InGameGrid);
  static constexpr float kRayLength = 10000;

  // carries a `tile`; its first child lights up
  HEIST_FIELD(engine::Ref<engine::GameObject>, tilePrefab);
  HEIST_FIELD(float, outlinepercent) = 0.05f;
  HEIST_FIELD(float, size) = 1;
  HEIST_FIELD(int, gridSizeX) = 4;
  HEIST_FIELD(int, gridsizeZ) = 4;
  HEIST_FIELD(int, detect) = 0;  // layers the pointer ray ignores
  HEIST_FIELD(engine::Ref<engine::Camera>, camera);
  HEIST_FIELD(engine::Ref<engine::GameObject>, temp);   // highlight lit this frame
  HEIST_FIELD(engine::Ref<engine::GameObject>, temp2);  // the one lit before
  HEIST_FIELD(engine::Ref<safehouse::tile>, tile);      // the last tile laid

  // size × N((p + g) / size) per axis, g the grid object's world position.
  engine::Vec3 GetNearestPointOnGrid(engine::Vec3 position) const;

  void Start() override;
  void Update() override;

 private:
  void findCamera();
};

}  // namespace heist::safehouse
