// A navigation mesh baked with Recast and queried with Detour.
//
// The input is world-space triangles (floors wind counter-clockwise seen from above, so
// their normals point up) and solid volumes: the inside of a solid volume is blocked, even
// where its triangles alone would leave a hollow box that an agent could stand in.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;  // highest step walked up
  float maxSlope = 45.0f;   // degrees
  float cellSize = 0;       // 0: a third of the agent radius
  float cellHeight = 0;     // 0: half the cell size
};

struct NavGeometry {
  struct Solid {
    std::vector<Vec2> footprint;  // convex, (x, z)
    float minY = 0, maxY = 0;
  };
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three indices each
  std::vector<Solid> solids;

  void addTriangle(Vec3 a, Vec3 b, Vec3 c);
  // The box's twelve outward triangles and its solid volume.
  void addBox(const Vec3 corners[8]);
};

struct NavPath {
  enum class Status { Complete, Partial, Invalid };
  Status status = Status::Invalid;
  std::vector<Vec3> corners;  // start, turning points, end
  float length() const;
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Bakes; null with a reason when the input gives no walkable surface.
  static std::unique_ptr<NavMesh> build(const NavGeometry& geometry,
                                        const NavBuildSettings& settings, std::string& error);

  // The nearest point of the mesh within `extents` (half sizes of a search box) of p.
  std::optional<Vec3> findNearest(Vec3 p, Vec3 extents) const;
  // The same, starting with a 4 × 8 × 4 box and widening to 100 × 200 × 100 when nothing is
  // that close.
  std::optional<Vec3> findNearest(Vec3 p) const;
  // A path from a to b, both snapped onto the mesh. Partial when b cannot be reached: the path
  // then ends at the reachable point nearest to it.
  NavPath calculatePath(Vec3 a, Vec3 b) const;

  int polygonCount() const;
  const NavBuildSettings& settings() const { return settings_; }
  dtNavMesh* detourMesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }

 private:
  NavMesh() = default;
  NavBuildSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
