// Registers the mission map components (LevelMapSetup).
#pragma once

namespace engine {

class TypeRegistry;

void registerLevelMapTypes(TypeRegistry& registry);

}  // namespace engine
