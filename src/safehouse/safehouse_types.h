// Registers the furniture file's keepers, the placed furniture, the grid and the edit mode.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {
void registerSafehouseTypes(engine::TypeRegistry& registry);
}
