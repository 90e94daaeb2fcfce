// What stands in the rooms: loot (drawn as its kind's model), guards and other template
// copies, furniture and obstacles (a box that collides, drawn as a model where one fits),
// and the getaway car parked by a career level's exit.
#pragma once

#include <string>

#include "maps/map_build.h"

namespace heist {

bool placeLoot(MapBuild& b, const engine::LevelMapLegend& e, int r, int c);
// A guard or another template copy ("X = guard guard_basic", "X = template kit_van").
bool placeCopy(MapBuild& b, const engine::LevelMapLegend& e, int r, int c);
// A prop or a `near` obstacle.
bool placeProp(MapBuild& b, const engine::LevelMapLegend& e, int r, int c);
// A getaway car beside the exit at (r, c), when the map is a career level's.
void parkGetawayCar(MapBuild& b, int r, int c);

// The template a loot item named `itemName` is drawn with when its legend line names none:
// "loot_" and the name in lower case with blanks as '_' ("Gold bars" → loot_gold_bars), and
// the plain box "kit_pickup" when the library has no such model.
std::string lootModelTemplate(const std::string& itemName);
std::string chooseLootTemplate(const std::string& itemName,
                               const engine::TemplateLibrary* templates);

}  // namespace heist
