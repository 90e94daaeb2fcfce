// Turns a parsed mission map into scene objects under a setup object, in stages: the
// building's geometry (geometry_stage), the locked doors (door_stage), the props, loot and
// template copies (prop_stage), the alarm and hint zones (zone_stage) and, after dark, the
// lamps (night_stage). The stages build typed objects; the compiler writes them as one scene
// document, reads it into the world, sets the $Path arguments and bakes the navigation mesh.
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
}

namespace heist {

// Builds `map` under `setupRoot` and bakes the setup's navigation mesh (a NavMeshSurface is
// added to `setupRoot` when it has none). On failure (a bad legend line, a template that
// will not copy, a mesh that cannot be baked) nothing of the map is left behind and `error`
// reads "FILE:LINE:COLUMN: what was expected".
engine::TreeReadResult compileMissionMap(engine::World& world, const engine::LevelMap& map,
                                         engine::GameObject* setupRoot,
                                         engine::TemplateLibrary* templates);

// The scene-file document the compiler reads (for tests and tools).
bool missionMapDocument(const engine::World& world, const engine::LevelMap& map,
                        engine::TemplateLibrary* templates, engine::Json& doc, std::string& error);

// Installs the compiler as the hook through which the platform's LevelMapSetup compiles.
void installMissionMapCompiler(engine::TypeRegistry& registry);

}  // namespace heist
