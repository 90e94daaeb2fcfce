/*
 * Enters the surface, obstacle and agent components in the registry under string names, each with
 * its fields, and binds named operations to member functions of the surface and agent.
 */
#include "platform/nav/nav_types.h"

#include "platform/engine/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"

namespace engine {

void registerNavTypes(TypeRegistry& registry) {
  registry.component<NavMeshSurface>("NavMeshSurface").fields().op("Bake", &NavMeshSurface::Bake);
  registry.component<NavMeshObstacle>("NavMeshObstacle").fields();
  // `destination` goes through the agent's accessors, so writing the property calls setDestination
  // rather than storing to a field.
  registry.component<NavMeshAgent>("NavMeshAgent")
      .fields()
      .property<Vec3>(
          "destination", [](const NavMeshAgent& a) { return a.destination(); },
          [](NavMeshAgent& a, const Vec3& v) { a.setDestination(v); })
      .op("SetDestination", &NavMeshAgent::SetDestination)
      .op("Stop", &NavMeshAgent::Stop)
      .op("Resume", &NavMeshAgent::Resume)
      .op("ResetPath", &NavMeshAgent::resetPath);
}

}  // namespace engine
