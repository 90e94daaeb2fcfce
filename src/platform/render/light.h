// A light: directional (the sun: only its direction counts), spot (a cone from its position
// along +Z, such as the player's flashlight) or point. A disabled light or one on an inactive
// object gives no light.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

enum class LightType { Directional, Spot, Point };

class Light : public Component {
 public:
  HEIST_FIELDS(Light);
  HEIST_FIELD(LightType, type) = LightType::Directional;
  HEIST_FIELD(Color, color) = Color::white();
  HEIST_FIELD(float, intensity) = 1;
  HEIST_FIELD(float, range) = 10;      // spot and point: where the light has faded out, world units
  HEIST_FIELD(float, spotAngle) = 30;  // spot: full cone angle, degrees

  bool shining() const { return isActiveAndEnabled() && intensity > 0; }
  Vec3 direction() const;  // the way the light travels (its object's +Z)
};

}  // namespace engine
