// Registers the lock minigames with their fields and operations.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {
void registerLocksTypes(engine::TypeRegistry& registry);
}
