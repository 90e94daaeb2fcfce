// Registers the advertising components and the facade's position enumerations.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace heist {

void registerAdsTypes(engine::TypeRegistry& registry);

}  // namespace heist
