/*
 * Enters LevelMapSetup in the type registry with its fields and one operation.
 */
#include "platform/data/level_map_types.h"

#include "platform/data/level_map_setup.h"
#include "platform/engine/type_registry.h"

namespace engine {

void registerLevelMapTypes(TypeRegistry& registry) {
  // The operation drops Compile's result; the reason stays in lastError().
  registry.component<LevelMapSetup>("LevelMapSetup")
      .fields()
      .op("Compile", ArgKind::None, [](LevelMapSetup& s, const Value&) { s.Compile(); });
}

}  // namespace engine
