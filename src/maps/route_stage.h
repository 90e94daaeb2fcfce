// Guards' rounds: every cell of a `route` letter is a point of the round it names, an
// object of that name with its order along the round (the legend's order of the round's
// letters, then the grid's reading order), its wait and whether the guard looks about
// there. A guard walks the round its `GuardRound.route=` names; a name no route of the
// legend carries is an error at that argument.
#pragma once

#include "maps/map_build.h"

namespace heist {

bool buildRoutes(MapBuild& b);

}  // namespace heist
