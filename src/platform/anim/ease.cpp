/*
 * Maps progress to eased progress with one closed formula per curve. Tweens call it on each step
 * with their position in the current loop.
 */
#include "platform/anim/ease.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"

namespace engine {

float evaluateEase(Ease e, float t) {
  // Only the input is held to [0, 1]. The Back curves leave that range on purpose: InBack at 0.5
  // gives about -0.088, so callers must accept values outside it.
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875, meeting at 0.5.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::OutBounce: {
      // Four parabolas of equal steepness, each shifted in time and raised so that neighbours meet
      // at 1: the first reaches 1 at t = 1/2.75, the second dips to 0.75.
      constexpr float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

}  // namespace engine
