// The look highlight on the player's camera: whatever the crosshair rests on within reach
// (on any layer but those in `detect`) is tinted toward pure green (half its own colour kept,
// so it keeps its shading and parts), and a short sound plays when a highlight begins. The
// renderers get their own colours back, alpha included, as soon as the view moves on; a sound plays
// again only after the view has rested on nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/mesh_renderer.h"

namespace engine {
class GameObject;
}

namespace heist {

class cam : public engine::Component {
 public:
  HEIST_FIELDS(cam);
  HEIST_FIELD(engine::Ref<engine::GameObject>, playerHead);  // origin and direction of the ray
  HEIST_FIELD(int, detect) = 0;       // layers the ray ignores (bit n = layer n)
  HEIST_FIELD(int, detactrange) = 6;  // metres
  HEIST_FIELD(engine::Ref<engine::GameObject>, tempFurniture);  // highlighted last
  HEIST_FIELD(std::vector<engine::Ref<engine::MeshRenderer>>, tempMeshes);
  HEIST_FIELD(std::vector<engine::Ref<engine::MeshRenderer>>, meshes);
  HEIST_FIELD(std::vector<engine::Color>, tempColors);  // own colours, one per renderer in order
  HEIST_FIELD(engine::Ref<engine::AudioSource>, interctionSound);
  HEIST_FIELD(bool, on) = false;  // the sound played for the current highlight

  static constexpr engine::Color kTint{0, 1, 0, 1};
  static constexpr float kTintAmount = 0.55f;

  void Update() override;

  std::uint32_t rayMask() const { return ~static_cast<std::uint32_t>(detect); }

 private:
  std::vector<engine::MeshRenderer*> found_;  // the hit object's renderers, list kept
  void restore(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers);
};

}  // namespace heist
