// Zones: each connected region of an alarm's or a hint's letter is one trigger volume. An
// alarm point gets its siren and the lamp that flashes while it sounds, on the wall nearest
// the zone's middle; a hint zone carries its hint.
#pragma once

#include "maps/map_build.h"

namespace heist {

bool placeZones(MapBuild& b, const engine::LevelMapLegend& e);

}  // namespace heist
