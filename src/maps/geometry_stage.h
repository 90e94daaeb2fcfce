// The building: walls (one box per run of '#'), floors (one slab per run of the same
// ground), raised floors and stairs, lintels over doorways, windows with their glass, the
// sun, and each house's object with its arrival. Everything but the houses goes under one
// "Geometry" object, on the geometry layer.
#pragma once

#include "maps/map_build.h"

namespace heist {

void buildGeometry(MapBuild& b);
void buildHouses(MapBuild& b);

// A box with a mesh renderer of `color` and, unless `collider` is false, a unit box collider
// scaled with it.
PlacedObject boxObject(const MapBuild& b, const std::string& name, engine::Vec3 position,
                       engine::Vec3 scale, const std::string& color, bool collider = true);

}  // namespace heist
