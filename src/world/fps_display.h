// Frame time and rate in the top-left corner, for checking performance. The frame time is
// an exponential average of the unscaled frame time, so a paused game still shows it. The
// label's rectangle is 2 % of the screen high and its font ten times that.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {
class Settings;
class World;
}  // namespace engine

namespace heist {

class FPSDisplay : public engine::Component {
 public:
  HEIST_FIELDS(FPSDisplay);
  HEIST_FIELD(float, deltaTime) = 0;  // smoothed frame time, seconds

  static constexpr engine::Color kTextColor{0, 0, 0.5f, 1};

  void Update() override;
  void OnGUI() override;

  // "16.7 ms (60 fps)".
  static std::string label(float deltaTime);
  // The label's rectangle height and font size on a screen `h` pixels high.
  static int rectHeight(int h) { return h * 2 / 100; }
  static int fontSize(int h) { return h * 20 / 100; }
};

// Switches the display of its object on and off with F3; starts as the "show-fps" setting.
class FPSDisplayKey : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
};

// The setting, and an object outside the scenes that carries the display in every scene.
void declareFpsDisplaySettings(engine::Settings& settings);
void installFpsDisplay(engine::World& world);

}  // namespace heist
