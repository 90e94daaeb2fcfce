// Registers the hint zones and the typed tutorial text with their fields and operations.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {

void registerHintsTypes(engine::TypeRegistry& registry);

}  // namespace heist
