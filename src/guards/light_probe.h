// How much light falls at a point, 0..1, as a guard would judge a figure standing there: the
// scene's ambient light, the sun (or the moon) unless a wall or a roof shades the point, and every
// lamp and torch in reach whose light is not stopped by a wall on the way. Lights carried by
// `carrier` (the player's own flashlight) are left out: they light what is ahead, not the
// one who holds them. A handful of rays at most, nothing allocated.
#pragma once

#include "platform/engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace heist {

struct LightGains {
  float ambient = 0.6f;    // share of the ambient light's brightness
  float sun = 0.6f;        // share of a directional light's, in the open
  float skyShade = 0.35f;  // what is left of the sun in a wall's shade
  float lamp = 0.4f;       // share of a lamp's or torch's, falling off to its range
  int maxRays = 8;
};

float lightAt(engine::World& world, engine::Vec3 point, const engine::GameObject* carrier,
              const LightGains& gains = {});

}  // namespace heist
