#include "economy/economy_types.h"

#include "platform/engine/type_registry.h"

namespace heist {

void registerEconomyTypes(engine::TypeRegistry& registry) {
  (void)registry;
}

}  // namespace heist
