// Registers the navigation components with the type registry.
#pragma once

namespace engine {

class TypeRegistry;

// NavMeshSurface, NavMeshAgent and NavMeshObstacle.
void registerNavTypes(TypeRegistry& registry);

}  // namespace engine
