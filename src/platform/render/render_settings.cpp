/*
 * Finds the ambient light and fog in force and works out how much shows through that fog. The
 * Environment handed out is a copy, so later edits to the component need another call.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace engine {

Environment RenderSettings::environment() const {
  // Filled by position: keep the order of Environment's members.
  return {ambientLight,   fog, fogColor,    fogMode,        fogDensity, fogStartDistance,
          fogEndDistance, sky, skyTopColor, skyHorizonColor};
}

Environment RenderSettings::current(const World& world) {
  for (RenderSettings* s : world.findObjectsOfType<RenderSettings>())
    if (s->enabled()) return s->environment();
  return {};
}

float Environment::fogFactor(float distance) const {
  if (!fog) return 1;
  float d = std::max(distance, 0.0f);
  float f = 1;
  switch (fogMode) {
    case FogMode::Linear: {
      float span = fogEndDistance - fogStartDistance;
      // From 100 to 300, distance 150 gives 150 / 200 = 0.75; an empty or reversed span becomes a
      // hard step at the end distance.
      f = span > 1e-6f ? (fogEndDistance - d) / span : (d < fogEndDistance ? 1.0f : 0.0f);
      break;
    }
    case FogMode::Exponential:
      f = std::exp(-fogDensity * d);
      break;
    case FogMode::ExponentialSquared:
      f = std::exp(-(fogDensity * d) * (fogDensity * d));
      break;
  }
  return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace engine
