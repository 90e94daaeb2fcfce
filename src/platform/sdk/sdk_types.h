// Registers the service-side enumerations that components expose as fields.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::sdk {

void registerSdkTypes(TypeRegistry& registry);

}  // namespace engine::sdk
