// A roof over every building, only seen: over the cells no walk from the garden or the road
// reaches without passing a door (on an indoor map, every cell) and the walls round them.
// It has no collider, so play, sight and the navigation mesh are the same with it as without
// it; from inside it is the ceiling.
#pragma once

#include "maps/map_build.h"

namespace heist {

void buildRoofs(MapBuild& b);

}  // namespace heist
