// The alarm's lamp: while its siren sounds the lamp flashes red and blue, glowing in the
// flash's colour, and its light colours the room around it; while the siren is silent the
// lamp is dark and its light off. Nothing here allocates.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class AudioSource;
class Light;
class MeshRenderer;
}  // namespace engine

namespace heist {

class SirenLamp : public engine::Component {
 public:
  HEIST_FIELDS(SirenLamp);
  HEIST_FIELD(engine::Ref<engine::AudioSource>, siren);  // the own object's when not set
  HEIST_FIELD(engine::Ref<engine::MeshRenderer>, lamp);  // the glass that glows
  HEIST_FIELD(engine::Ref<engine::Light>, light);        // the light thrown on the room
  HEIST_FIELD(engine::Color, red){1.0f, 0.12f, 0.08f, 1};
  HEIST_FIELD(engine::Color, blue){0.15f, 0.3f, 1.0f, 1};
  // the lamp's glass while the siren is silent
  HEIST_FIELD(engine::Color, dark){0.25f, 0.1f, 0.12f, 1};
  HEIST_FIELD(float, period) = 0.6f;  // seconds for one red and one blue flash
  HEIST_FIELD(float, glow) = 2.5f;    // a lit (not emissive) glass's brightness while it flashes

  void Start() override;
  void Update() override;

  bool flashing() const { return flashing_; }
  bool showingRed() const { return red_; }

 private:
  void show(bool flashing, bool red);
  float clock_ = 0;
  bool flashing_ = false, red_ = false, shown_ = false;
};

}  // namespace heist
