// Scene-wide render settings: fog and ambient light. A SceneRenderSettings component in a
// scene file sets them when it is enabled; a scene change puts the defaults back.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public WorldSystem {
 public:
  explicit RenderSettings(World&) {}
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0, fogEndDistance = 300;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};

  void sceneUnloaded() override { reset(); }
  void reset();
};

class SceneRenderSettings : public Component {
 public:
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0, fogEndDistance = 300;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};

  void OnEnable() override { apply(); }
  void apply();
};

}  // namespace engine
