// A navigation mesh baked with Recast and queried with Detour.
//
// The input is world-space triangles (floors wind counter-clockwise seen from above, so
// their normals point up) and solid volumes: the inside of a solid volume is blocked, even
// where its triangles alone would leave a hollow box that an agent could stand in.
//
// Obstacles (doors) are baked as polygons of their own that can be closed to agents and
// opened again by flipping their flags, without a rebake.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

namespace nav_detail {
struct Band;
}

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
  // Footprints that can be shut: the floor below each (widened by the agent radius) becomes
  // polygons of its own. They add no geometry.
  std::vector<Solid> obstacles;

  void addTriangle(Vec3 a, Vec3 b, Vec3 c);
  // The box's twelve outward triangles and its solid volume.
  void addBox(const Vec3 corners[8]);
  // An obstacle's box, by its eight corners (same order as addBox).
  void addObstacle(const Vec3 corners[8]);
};

// Which polygons a query may cross. Tools and the automation runner see every door open;
// agents keep out of closed obstacles.
enum class NavPassage { All, OpenOnly };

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
  // The baked mesh as bytes (its settings, its Detour tile, its obstacles' polygons), for
  // the bake cache; every obstacle reads as open in them.
  std::string save() const;
  // A mesh from save()'s bytes; null with a reason when they are not a whole, sound mesh
  // (every count and index is checked before Detour reads them).
  static std::unique_ptr<NavMesh> load(std::string_view bytes, std::string& error);

  // The nearest point of the mesh within `extents` (half sizes of a search box) of p.
  std::optional<Vec3> findNearest(Vec3 p, Vec3 extents, NavPassage passage = NavPassage::All) const;
  // The same, starting with a 4 × 8 × 4 box and widening to 100 × 200 × 100 when nothing is
  // that close.
  std::optional<Vec3> findNearest(Vec3 p, NavPassage passage = NavPassage::All) const;
  // A path from a to b, both snapped onto the mesh. Partial when b cannot be reached: the path
  // then ends at the reachable point nearest to it.
  NavPath calculatePath(Vec3 a, Vec3 b, NavPassage passage = NavPassage::All) const;

  // Polygon flags: every polygon is walkable; a closed obstacle's polygons are closed too.
  static constexpr unsigned short kWalkableFlag = 1;
  static constexpr unsigned short kClosedFlag = 2;

  // The geometry's obstacles, in its order. They start open.
  int obstacleCount() const { return static_cast<int>(obstaclePolys_.size()); }
  int obstaclePolygonCount(int obstacle) const;
  bool obstacleClosed(int obstacle) const;
  // Shuts or opens the obstacle's polygons; true when that changed anything.
  bool setObstacleClosed(int obstacle, bool closed);

  int polygonCount() const;
  const NavBuildSettings& settings() const { return settings_; }
  dtNavMesh* detourMesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }

 private:
  NavMesh() = default;
  void mapObstacles(const std::vector<nav_detail::Band>& bands);
  NavBuildSettings settings_;
  std::vector<std::vector<std::uint64_t>> obstaclePolys_;  // polygon refs per obstacle
  std::vector<bool> obstacleClosed_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
