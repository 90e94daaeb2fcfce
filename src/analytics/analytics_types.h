// Registers the analytics components.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {

void registerAnalyticsTypes(engine::TypeRegistry& registry);

}  // namespace heist
