// Registers the black market, the shops, the catalogues, the avatar and the house purchase.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {
void registerEconomyTypes(engine::TypeRegistry& registry);
}
