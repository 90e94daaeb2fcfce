#include "platform/engine/noise_board.h"

namespace engine {

void NoiseBoard::make(Vec3 at, std::string_view what, float radius, float scale) {
  radius = radiusOf(what, radius) * scale;
  if (!(radius > 0)) return;
  ring_[next_ % kNoises] = Noise{at, radius, what, next_};
  ++next_;
}

void NoiseBoard::setRadius(std::string_view what, float radius) {
  for (Kind& k : kinds_)
    if (k.what == what || k.what.empty()) {
      k = {what, radius};
      return;
    }
}

float NoiseBoard::radiusOf(std::string_view what, float fallback) const {
  for (const Kind& k : kinds_) {
    if (k.what.empty()) break;
    if (k.what == what) return k.radius;
  }
  return fallback;
}

void NoiseBoard::sceneUnloaded() {
  // The listeners of the old scene are gone; the serials go on, so none is read twice.
  for (Noise& n : ring_) n.radius = 0;
}

}  // namespace engine
