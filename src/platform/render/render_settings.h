// The scene's ambient light and fog: one component in a scene (the first active one counts).
// Without one, the scene has a soft grey ambient light and no fog.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

class World;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The ambient light and fog in force for one frame.
struct Environment {
  Color ambientLight{0.38f, 0.40f, 0.45f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  // Set: every camera that clears to the sky draws these colours (a level after dark).
  bool sky = false;
  Color skyTopColor{0.25f, 0.45f, 0.8f, 1};
  Color skyHorizonColor{0.75f, 0.82f, 0.9f, 1};
  // How much of a surface at `distance` is still seen through the fog, 0..1 (1: no fog).
  float fogFactor(float distance) const;
};

class RenderSettings : public Component {
 public:
  HEIST_FIELDS(RenderSettings);
  HEIST_FIELD(Color, ambientLight){0.38f, 0.40f, 0.45f, 1};
  HEIST_FIELD(bool, fog) = false;
  HEIST_FIELD(Color, fogColor){0.5f, 0.5f, 0.5f, 1};
  HEIST_FIELD(FogMode, fogMode) = FogMode::ExponentialSquared;
  HEIST_FIELD(float, fogDensity) = 0.01f;
  HEIST_FIELD(float, fogStartDistance) = 0;
  HEIST_FIELD(float, fogEndDistance) = 300;
  HEIST_FIELD(bool, sky) = false;
  HEIST_FIELD(Color, skyTopColor){0.25f, 0.45f, 0.8f, 1};
  HEIST_FIELD(Color, skyHorizonColor){0.75f, 0.82f, 0.9f, 1};

  Environment environment() const;
  // The settings in force: the first active and enabled component's, else the defaults.
  static Environment current(const World& world);
};

}  // namespace engine
