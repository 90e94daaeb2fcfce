// Easing curves: progress in [0, 1] to eased progress (0 at 0, 1 at 1).
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  OutBounce,
};

float evaluateEase(Ease ease, float t);

}  // namespace engine
