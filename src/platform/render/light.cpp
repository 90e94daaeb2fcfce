/*
 * Derives a light's direction from its transform at each call, storing nothing.
 */
#include "platform/render/light.h"

#include "platform/engine/transform.h"

namespace engine {

Vec3 Light::direction() const {
  return transform().forward();
}

}  // namespace engine
