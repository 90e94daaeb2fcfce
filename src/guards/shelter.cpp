/*
 * Tests whether a point lies below a roof and within its footprint, for one roof or across a
 * world's.
 */
#include "guards/shelter.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace heist {

bool Shelter::covers(engine::Vec3 point) const {
  const engine::Vec3 centre = transform().position();
  const engine::Vec3 size = transform().lossyScale();
  // Edges count as covered: a roof at x 10 with scale 4 spans 8 to 12. The absolute size lets a
  // negative scale work too.
  return std::fabs(point.x - centre.x) <= std::fabs(size.x) * 0.5f &&
         std::fabs(point.z - centre.z) <= std::fabs(size.z) * 0.5f && point.y < centre.y;
}

bool underShelter(const engine::World& world, engine::Vec3 point) {
  bool covered = false;
  world.forEachObjectOfType<Shelter>(false, [&](const Shelter& s) {
    // The visit goes on after a hit, so the flag spares further tests.
    if (!covered && s.enabled() && s.covers(point)) covered = true;
  });
  return covered;
}

}  // namespace heist
