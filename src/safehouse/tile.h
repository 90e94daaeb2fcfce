// One floor tile of the edit grid: its colour is the base or the offset colour of the
// checkerboard; its first child is the highlight lit while the pointer is over it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/render/mesh_renderer.h"

namespace heist::safehouse {

class tile : public engine::Component {
 public:
  HEIST_FIELDS(tile);
  HEIST_FIELD(engine::Color, basecolor){0.85f, 0.85f, 0.85f, 1};
  HEIST_FIELD(engine::Color, offsetcolor){0.55f, 0.55f, 0.55f, 1};
  HEIST_FIELD(engine::Ref<engine::MeshRenderer>, renderer);

  void Awake() override;
  void Init(bool isoffset);
};

}  // namespace heist::safehouse
