// Every component type and every setting of the program, in one place.
#pragma once

#include "platform/engine/settings.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace heist {

void registerAllTypes(engine::TypeRegistry& registry);
void declareAllSettings(engine::Settings& settings);
// Objects that live outside the scenes, in every scene (the frame-time display).
void installEverySceneObjects(engine::World& world);

}  // namespace heist
