#include "platform/render/render_quality.h"

#include <algorithm>

namespace engine {

RenderQuality RenderQuality::forLevel(int level) {
  // level, resolution scale, lights a mesh, surface picture size, wall feet, smooth reads
  static constexpr RenderQuality kLevels[] = {
      {0, 0.5f, 2, 64, true, false},     // low
      {1, 0.625f, 3, 128, true, false},  // medium
      {2, 1.0f, 4, 256, true, true},     // high
  };
  return kLevels[std::clamp(level, 0, 2)];
}

}  // namespace engine
