#include "platform/engine/type_registry.h"

namespace engine {

void registerEngineTypes(TypeRegistry& registry) {
  (void)registry;  // the engine core has no components of its own; the toolkits add theirs
}

}  // namespace engine
