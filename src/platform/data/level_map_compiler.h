// Turns a parsed mission map into scene objects under a setup object: the building's
// geometry (floors, walls, windows with glass, lintels over doorways), the "Start point" and
// "End pos" markers, and the legend's gameplay objects, copied from templates by name.
//
// Legend arguments, after the kind's own words:
//   Type.field=value      a field of a component of the entry (template copies: an override)
//   Path/Below:Type.field=value   the same on an object below a template copy's root
//   name=TEXT  color=#rrggbb  height=M  size=FRACTION  yaw=DEGREES  template=NAME
// Values: numbers, true/false, "texts", #colours, [1, 2, 3], bare words (enumeration names),
// @X (the first object of legend letter X), @X:Type (its component), $Path or $Path:Type
// (an object of the scene around the setup, looked up when the map is compiled; left empty
// and logged once when the scene has none).
#pragma once

#include <string>

#include "platform/data/level_map.h"
#include "platform/data/object_tree_reader.h"
#include "platform/engine/world.h"

namespace engine {

class TemplateLibrary;

// Builds `map` under `setupRoot` and bakes the setup's navigation mesh (a NavMeshSurface is
// added to `setupRoot` when it has none). On failure nothing of the map is left behind and
// `error` reads "FILE:LINE:COLUMN: what was expected".
TreeReadResult compileLevelMap(World& world, const LevelMap& map, GameObject* setupRoot,
                               TemplateLibrary* templates);

// The template a loot item named `itemName` is drawn with when its legend line names none:
// "loot_" and the name in lower case with blanks as '_' ("Gold bars" → loot_gold_bars), and
// the plain box "kit_pickup" when the library has no such model.
std::string lootModelTemplate(const std::string& itemName);
std::string chooseLootTemplate(const std::string& itemName, const TemplateLibrary* templates);

// The scene-file document the compiler reads (for the preview tool and tests).
bool levelMapDocument(const World& world, const LevelMap& map, TemplateLibrary* templates,
                      Json& doc, std::string& error);

}  // namespace engine
