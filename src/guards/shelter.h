// A roof or a ceiling: what stands under it is out of the sun and the moon, as a guard judges
// the light on a figure. The box it covers is its object's own (position and scale), the way
// the map's roof slabs are drawn; it needs no collider, so nothing walks on or bumps into it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class World;
}

namespace heist {

class Shelter : public engine::Component {
 public:
  // Whether `point` is under this roof: within its box seen from above and below its top.
  bool covers(engine::Vec3 point) const;
};

// Whether any active roof of the world covers `point`. Allocates nothing.
bool underShelter(const engine::World& world, engine::Vec3 point);

}  // namespace heist
