// Frame time as the game sees it.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;          // scaled frame step, seconds
  float unscaledDeltaTime = 0;  // real frame step (clamped), seconds
  float timeScale = 1;          // 0 stops game time, not real time
  double time = 0;              // game time since start, seconds
  double realtimeSinceStartup = 0;
  double unscaledTime = 0;
  std::uint32_t frameCount = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  bool inFixedStep = false;
  bool suspended = false;  // something outside the game has the screen: no game time
};

}  // namespace engine
