// Registers the game shell's components (the mission records) with the type registry.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {
void registerShellTypes(engine::TypeRegistry& registry);
}
