/*
 * Publishes the navigation components to the type registry under string names, so that their
 * settings and operations can be reached by name. Fields are bound straight to the members, with
 * no setter run on a write: the agent's values are picked up by the navigation system's next step,
 * while the surface's values count only at its next bake.
 */
#include "platform/nav/nav_types.h"

#include "platform/engine/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"

namespace engine {

void registerNavTypes(TypeRegistry& registry) {
  registry.component<NavMeshSurface>("NavMeshSurface")
      .field("agentRadius", &NavMeshSurface::agentRadius)
      .field("agentHeight", &NavMeshSurface::agentHeight)
      .field("agentClimb", &NavMeshSurface::agentClimb)
      .field("maxSlope", &NavMeshSurface::maxSlope)
      .field("cellSize", &NavMeshSurface::cellSize)
      .op("Bake", &NavMeshSurface::Bake);
  registry.component<NavMeshObstacle>("NavMeshObstacle")
      .field("center", &NavMeshObstacle::center)
      .field("size", &NavMeshObstacle::size);
  // The destination is a property because writing it must run setDestination, whose result is
  // dropped here; a caller that needs to know whether the target was accepted has to call the
  // method itself.
  registry.component<NavMeshAgent>("NavMeshAgent")
      .field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("baseOffset", &NavMeshAgent::baseOffset)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .field("isStopped", &NavMeshAgent::isStopped)
      .property<Vec3>(
          "destination", [](const NavMeshAgent& a) { return a.destination(); },
          [](NavMeshAgent& a, const Vec3& v) { a.setDestination(v); })
      .op("SetDestination", &NavMeshAgent::SetDestination)
      .op("Stop", &NavMeshAgent::Stop)
      .op("Resume", &NavMeshAgent::Resume)
      .op("ResetPath", &NavMeshAgent::resetPath);
}

}  // namespace engine
