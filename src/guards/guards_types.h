// Registers the guards, alarm points, glass and obstacles with their fields and operations.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {

void registerGuardsTypes(engine::TypeRegistry& registry);

}  // namespace heist
