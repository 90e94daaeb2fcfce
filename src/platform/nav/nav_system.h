// Drives the navigation agents on the mesh of the surface switched on last, with DetourCrowd.
//
// It runs after Update rather than in the fixed step: guards set their destination and speed
// in Update, move smoothly once per drawn frame, and the next fixed step's triggers see them
// where they are drawn.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/world.h"
#include "platform/nav/nav_bake_cache.h"

class dtCrowd;

namespace engine {

class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavSystem : public WorldSystem {
 public:
  explicit NavSystem(World& world);
  ~NavSystem() override;

  void afterUpdate(float dt) override;

  // The mesh agents walk on (baking a pending surface first); null when there is none.
  NavMesh* navMesh();
  NavMeshSurface* activeSurface() const;
  size_t agentCount() const { return agents_.size(); }

  void addSurface(NavMeshSurface& s);
  void removeSurface(NavMeshSurface& s);
  void addAgent(NavMeshAgent& a);
  void removeAgent(NavMeshAgent& a);
  // An obstacle was switched on or off: its polygons close or open on every surface's mesh,
  // and every agent still heading somewhere plans its way again.
  void obstacleChanged(const NavMeshObstacle& o);

  // Where baked meshes are kept (nav_bake_cache.h): the "nav-cache" setting's folder in the
  // data folder unless set here; an empty path keeps none. Null when none is kept.
  NavBakeCache* bakeCache();
  void setBakeCacheFolder(const std::filesystem::path& folder);

 private:
  friend class NavMeshAgent;
  bool ensureCrowd();
  bool place(NavMeshAgent& a);
  void unplace(NavMeshAgent& a);
  void applyParameters(NavMeshAgent& a);
  void requestTarget(NavMeshAgent& a);
  void setFinalApproach(NavMeshAgent& a, bool on);

  World& world_;
  std::vector<NavMeshSurface*> surfaces_;  // in the order they were switched on
  std::vector<NavMeshAgent*> agents_;
  dtCrowd* crowd_ = nullptr;
  const NavMesh* crowdMesh_ = nullptr;
  NavMeshSurface* crowdSurface_ = nullptr;
  unsigned crowdGeneration_ = 0;
  std::unique_ptr<NavBakeCache> cache_;
  bool cacheChosen_ = false;
};

}  // namespace engine
