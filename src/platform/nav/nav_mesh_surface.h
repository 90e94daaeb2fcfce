// The navigation mesh of a setup: baked from the static solid colliders below this object
// (colliders without a rigid body, triggers and the player's controller left out). It bakes
// when the object is switched on, lazily at the first use after that, and again on Bake().
// The navigation system drives agents on the mesh of the surface switched on last.
// Every NavMeshObstacle below it, switched on or not, gets polygons of its own at the bake,
// closed while the obstacle is switched on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/nav/nav_mesh.h"

namespace engine {

class NavMeshObstacle;
class NavSystem;

class NavMeshSurface : public Component {
 public:
  HEIST_FIELDS(NavMeshSurface);
  NavMeshSurface();
  ~NavMeshSurface() override;

  HEIST_FIELD(float, agentRadius) = 0.5f;
  HEIST_FIELD(float, agentHeight) = 2.0f;
  HEIST_FIELD(float, agentClimb) = 0.4f;
  HEIST_FIELD(float, maxSlope) = 45.0f;
  HEIST_FIELD(float, cellSize) = 0;  // 0: chosen from the agent radius

  void OnEnable() override;
  void OnDisable() override;

  // Bakes now; false (and the reason in lastError, logged once) when nothing walkable came out.
  bool bake();
  void Bake() { bake(); }
  // The baked mesh, baking first when a bake is due; null when baking failed.
  NavMesh* navMesh();
  bool bakePending() const { return pending_; }
  const std::string& lastError() const { return error_; }
  // The geometry the bake reads, for tools and tests.
  NavGeometry collectGeometry() const;
  // Changes whenever a new mesh is baked.
  unsigned generation() const { return generation_; }
  // The last bake found its mesh in the bake cache (NavSystem::bakeCache) rather than baking.
  bool lastBakeFromCache() const { return fromCache_; }
  // Closes or opens the obstacle's polygons as it is now switched; true when the mesh
  // changed. An obstacle below that the last bake did not see asks for a new bake.
  bool applyObstacle(const NavMeshObstacle& obstacle);

 private:
  NavGeometry collect(std::vector<Ref<NavMeshObstacle>>* obstacles) const;
  bool switchedOnBelow(const GameObject& g) const;
  friend class NavSystem;
  NavSystem* nav_ = nullptr;
  std::unique_ptr<NavMesh> mesh_;
  std::vector<Ref<NavMeshObstacle>> obstacles_;  // the mesh's obstacles, in its order
  std::string error_;
  bool pending_ = false;
  unsigned generation_ = 0;
  bool fromCache_ = false;
  std::uint64_t bakedFrom_ = 0;  // fingerprint of the geometry and settings of mesh_
};

}  // namespace engine
