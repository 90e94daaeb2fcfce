#include "safehouse/safehouse_types.h"

#include "platform/engine/type_registry.h"

namespace heist {

void registerSafehouseTypes(engine::TypeRegistry& registry) {
  (void)registry;
}

}  // namespace heist
