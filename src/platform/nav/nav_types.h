// Registers the navigation components with the type registry.
#pragma once

namespace engine {

class TypeRegistry;

// NavMeshSurface and NavMeshAgent.
void registerNavTypes(TypeRegistry& registry);

}  // namespace engine
