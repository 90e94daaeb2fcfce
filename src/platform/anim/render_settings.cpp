/*
 * Copies a scene's fog and ambient light into the world's shared settings and restores the
 * defaults.
 */
#include "platform/anim/render_settings.h"

namespace engine {

// These values repeat the member initialisers in the header; change both together.
void RenderSettings::reset() {
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1};
  fogMode = FogMode::ExponentialSquared;
  fogDensity = 0.01f;
  fogStartDistance = 0;
  fogEndDistance = 300;
  ambientLight = {0.2f, 0.2f, 0.2f, 1};
}

// A one-time copy: fields changed afterwards need another apply.
void SceneRenderSettings::apply() {
  RenderSettings& r = world().system<RenderSettings>();
  r.fog = fog;
  r.fogColor = fogColor;
  r.fogMode = fogMode;
  r.fogDensity = fogDensity;
  r.fogStartDistance = fogStartDistance;
  r.fogEndDistance = fogEndDistance;
  r.ambientLight = ambientLight;
}

}  // namespace engine
