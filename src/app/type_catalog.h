// Every component type and every setting of the program, in one place.
#pragma once

#include "platform/engine/settings.h"
#include "platform/engine/type_registry.h"

namespace heist {

void registerAllTypes(engine::TypeRegistry& registry);
void declareAllSettings(engine::Settings& settings);

}  // namespace heist
