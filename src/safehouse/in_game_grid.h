// The visible floor of an edit room: a checkerboard of tiles laid out when it starts, and
// the highlight of the tile under the pointer.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "safehouse/tile.h"

namespace heist::safehouse {

class InGameGrid : public engine::Component {
 public:
  static constexpr float kRayLength = 10000;

  engine::Ref<engine::GameObject> tilePrefab;  // carries a `tile`; its first child lights up
  float outlinepercent = 0.05f;
  float size = 1;
  int gridSizeX = 4;
  int gridsizeZ = 4;
  int detect = 0;  // layers the pointer ray ignores
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> temp;   // highlight lit this frame
  engine::Ref<engine::GameObject> temp2;  // the one lit before
  engine::Ref<safehouse::tile> tile;      // the last tile laid

  // size × N((p + g) / size) per axis, g the grid object's world position.
  engine::Vec3 GetNearestPointOnGrid(engine::Vec3 position) const;

  void Start() override;
  void Update() override;

 private:
  void findCamera();
};

}  // namespace heist::safehouse
