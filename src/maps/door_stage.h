// A locked doorway: the lock's overlay (a copy of its template, hidden until the lock is
// used), the door that holds it (a kinematic box that blocks the player, an obstacle that
// shuts the doorway to guards, its activator), the frame that stays when the lock is won,
// and the leaves that then swing open on the frame.
#pragma once

#include "maps/map_build.h"

namespace heist {

bool placeLockedDoor(MapBuild& b, const engine::LevelMapLegend& e, int r, int c);

}  // namespace heist
