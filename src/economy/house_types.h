// Registers the houses for sale: their purchase, triggers, doors and the house model loader.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {
void registerHouseTypes(engine::TypeRegistry& registry);
}
