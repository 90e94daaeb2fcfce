// Registers the player-tools components (the player's lock use and hand tools).
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {
void registerWorldTypes(engine::TypeRegistry& registry);
}
