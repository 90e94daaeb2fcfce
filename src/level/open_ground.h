// The ground round a point: which way along the floor is the most open. The getaway drives off
// that way and the arrival view stands out on it, so no wall hides what they film.
#pragma once

#include "platform/engine/math.h"

namespace engine {
class World;
}

namespace heist {

struct OpenWay {
  engine::Vec3 direction;  // level, unit length
  float free = 0;          // metres of open ground that way, at most the reach
};

// Casts 16 rays along the floor from `origin` (walls and furniture stop them) and gives the
// way that goes farthest, up to `reach` metres.
OpenWay findOpenWay(engine::World& world, engine::Vec3 origin, float reach);

// 0 to 1 with an ease in and out; x is clamped to [0, 1].
float smoothStep(float x);

}  // namespace heist
