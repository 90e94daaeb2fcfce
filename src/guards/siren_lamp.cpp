#include "guards/siren_lamp.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace heist {

void SirenLamp::Start() {
  if (!siren) siren = gameObject().getComponent<engine::AudioSource>();
  show(false, false);
}

void SirenLamp::Update() {
  const bool sounding = siren && siren->isPlaying();
  if (!sounding) {
    clock_ = 0;
    if (flashing_ || !shown_) show(false, false);
    return;
  }
  clock_ = std::fmod(clock_ + world().time().deltaTime, std::max(period, 0.05f));
  const bool redNow = clock_ < std::max(period, 0.05f) * 0.5f;
  if (!flashing_ || redNow != red_) show(true, redNow);
}

void SirenLamp::show(bool flashing, bool redNow) {
  flashing_ = flashing;
  red_ = redNow;
  shown_ = true;
  const engine::Color c = redNow ? red : blue;
  if (engine::MeshRenderer* m = lamp.get()) {
    engine::MaterialPropertyBlock block;
    // A glass that shines by itself shows the flash's own colour; a lit one is brightened so
    // that the room's light does not dull it.
    const float gain = m->emissive ? 1.0f : glow;
    block.setColor(engine::MeshRenderer::propertyToID("_Color"),
                   flashing ? engine::Color{c.r * gain, c.g * gain, c.b * gain, c.a} : dark);
    m->setPropertyBlock(block);
  }
  if (engine::Light* l = light.get()) {
    l->color = c;
    l->setEnabled(flashing);
  }
}

}  // namespace heist
