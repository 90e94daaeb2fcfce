// Registers every user-interface component with its fields and operations.
#pragma once

namespace engine {

class TypeRegistry;
void registerUiTypes(TypeRegistry& registry);

}  // namespace engine
