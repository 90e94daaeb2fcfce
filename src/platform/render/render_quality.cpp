#include "platform/render/render_quality.h"

#include <algorithm>

namespace engine {

RenderQuality RenderQuality::forLevel(int level) {
  RenderQuality q;
  q.level = std::clamp(level, 0, 2);
  switch (q.level) {
    case 0:
      q.resolutionScale = 0.5f;
      q.lightsPerObject = 2;
      q.textureSize = 64;
      q.ambientOcclusion = true;
      break;
    case 1:
      q.resolutionScale = 0.625f;
      q.lightsPerObject = 3;
      q.textureSize = 128;
      q.ambientOcclusion = true;
      break;
    default:
      q.resolutionScale = 1.0f;
      q.lightsPerObject = 4;
      q.textureSize = 256;
      q.ambientOcclusion = true;
      q.smoothSurfaces = true;
      break;
  }
  return q;
}

}  // namespace engine
