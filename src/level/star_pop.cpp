/*
 * Drives a star's burst from one elapsed time, which restarts at each switch-on and sets scale,
 * alpha and rotation.
 */
#include "level/star_pop.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/selectable.h"

namespace heist {

void StarPop::OnEnable() {
  elapsed_ = 0;
  if (engine::AudioSource* s = engine::interfaceSoundSource(world())) s->playOneShot(sound);
  if (burst) {
    burst->gameObject().setActive(true);
    // Applies the opening look at once, so the burst does not appear with its previous size and
    // alpha.
    Update();
  }
}

void StarPop::OnDisable() {
  if (burst) burst->gameObject().setActive(false);
}

StarPop::Look StarPop::lookAt(float t) const {
  // A flare of zero or less goes straight to the final glow and avoids the division.
  const float x = flare > 0 ? std::clamp(t / flare, 0.0f, 1.0f) : 1;
  const float out = 1 - (1 - x) * (1 - x);  // fast, then settling
  // With flare 0.6, scale and alpha run from 0.3 and 0.95 through 1.075 and 0.55 at 0.3 s to 1.2
  // and 0.15.
  return {0.3f + 1.1f * out - 0.2f * x * x, 0.95f - 0.8f * x};
}

void StarPop::Update() {
  if (!burst) return;
  elapsed_ += world().time().unscaledDeltaTime;
  const Look l = lookAt(elapsed_);
  engine::Transform& t = burst->gameObject().transform();
  t.setLocalScale({l.scale, l.scale, 1});
  // The rays turn slowly, a turn every 24 s.
  t.setLocalRotation(engine::Quat::euler(0, 0, -15.0f * elapsed_));
  engine::Color c = burst->color;
  c.a = l.alpha;
  burst->color = c;
}

}  // namespace heist
