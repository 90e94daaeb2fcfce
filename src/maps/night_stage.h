// A level played after dark ("light night" in its map's header): the sun turns to a pale
// moon, the ambient light to a dark blue, the sky goes dark with a blue fog, a lamp hangs
// under the ceiling of every room of four cells or more, and lamps light the start and the
// exit. The lamps are light and a bulb only, with no collider, so nothing the player, the
// guards or the navigation meet is changed; the player's flashlight and the guards' torches
// are what shows the rest.
#pragma once

#include <vector>

#include "maps/map_build.h"

namespace heist {

// The moon's colour and strength, written over the sun's light fields.
void dressSunForNight(PlacedComponent& sunLight);

// The objects the night adds to a map's geometry, in the order of the grid.
std::vector<PlacedObject> nightObjects(const MapBuild& b);

}  // namespace heist
