/*
 * Bakes level triangles into a single-tile Detour mesh with Recast, and answers nearest-point and
 * path queries on it. Obstacles are not carved out: each marks the floor under it with an area id,
 * which gives that floor polygons of its own, and opening or closing the obstacle later only flips
 * flags on them. The query filter then decides whether closed polygons may be crossed. Saving
 * writes the tile with each obstacle's polygon indexes, and loading checks those bytes before
 * Detour gets them. An obstacle is known throughout by its position in the geometry's obstacle
 * list.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// An obstacle as the bake marks it: the floor spans it shuts and the area id they get.
struct nav_detail::Band {
  std::vector<Vec2> footprint;  // widened by the agent radius
  std::vector<Vec2> catchment;  // a little wider again: where its polygons' centres lie
  float minY = 0, maxY = 0;     // floors in this range are under it
  Vec2 lo, hi;                  // bounds of the catchment
  unsigned char area = 1;
};

namespace {

using nav_detail::Band;

// Caps both the polygon corridor and the corners of a path. A corridor cut off here does not end
// in the goal's polygon, so calculatePath reports it as Partial.
constexpr int kMaxPathPolys = 512;

// Andrew's monotone chain: the convex hull of points in the plane.
std::vector<Vec2> convexHull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Fewer than three points have no area and come back merely sorted. Points exactly on one line
  // end as two corners, so callers test for at least three before using a hull.
  if (p.size() < 3) return p;
  // Twice the signed area of the triangle: positive for a left turn, zero on a straight line.
  // Popping on <= 0 also drops duplicates and points in the middle of an edge.
  auto turn = [](Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  // The lower chain, left to right. For the unit square, (0,1) is pushed and then popped when
  // (1,0) arrives, as that turn is -1.
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The upper chain, right to left. The bound t keeps it from popping corners of the finished
  // lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && turn(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped.
  h.resize(k - 1);
  return h;
}

// Every point of the convex polygon, widened by r in every direction: the hull with an
// octagon around each corner whose flat sides lie r out, so an axis-aligned box grows by
// exactly r on each side and a turned one by at most 8 % more.
std::vector<Vec2> widen(const std::vector<Vec2>& poly, float r) {
  std::vector<Vec2> pts;
  // Distance to the octagon's corners, about 1.082 r, which puts its flat sides at r. For r = 0.5
  // the corners lie about 0.541 out.
  const float reach = r / std::cos(3.14159265f / 8);
  for (Vec2 p : poly)
    for (int k = 0; k < 8; ++k) {
      // Starting half a step round, at 22.5 degrees, turns the flat sides towards the axes.
      float a = 3.14159265f / 8 + k * 3.14159265f / 4;
      pts.push_back({p.x + reach * std::cos(a), p.y + reach * std::sin(a)});
    }
  return convexHull(std::move(pts));
}

// Works for either winding: a point is outside only if it lies left of one edge and right of
// another. Points on an edge count as inside, and so does any point for an empty polygon, so
// callers check the size first.
bool insideConvex(const std::vector<Vec2>& poly, Vec2 p) {
  bool pos = false, neg = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    pos |= c > 0;
    neg |= c < 0;
  }
  return !(pos && neg);
}

// Recast areas 1..62 are free (63 is plain walkable floor). Bands that touch get different
// ids, so each becomes regions and polygons of its own; bands apart may share one.
std::vector<Band> obstacleBands(const NavGeometry& g, const NavBuildSettings& s, float cs,
                                float ch) {
  std::vector<Band> bands;
  for (const NavGeometry::Solid& o : g.obstacles) {
    Band b;
    if (o.footprint.size() >= 3) {
      b.footprint = widen(o.footprint, s.agentRadius);
      // Two cells of slack, because simplified contours do not follow the marked cells exactly.
      b.catchment = widen(b.footprint, 2 * cs);
    }
    // Agents standing on a floor in this range would reach into the box.
    b.minY = o.minY - s.agentHeight + ch;
    // Stops two cells below the top so a floor on top of the box stays out, but reaches at least
    // one cell above the bottom so a very thin box still covers the floor it stands on. A box from
    // 0 to 2 with ch 0.05 gives 1.9.
    b.maxY = std::max(o.minY + ch, o.maxY - 2 * ch);
    b.lo = b.hi = b.catchment.empty() ? Vec2{} : b.catchment[0];
    for (Vec2 p : b.catchment) {
      b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
      b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
    }
    // Collects the ids of earlier bands whose bounds and height range meet this one; the lowest
    // free id wins. If A touches B and B touches C but A and C are apart, they get 1, 2 and 1.
    // With every id taken the band keeps the default 1.
    std::vector<bool> taken(RC_WALKABLE_AREA, false);
    for (const Band& other : bands)
      if (!(other.lo.x > b.hi.x || other.hi.x < b.lo.x || other.lo.y > b.hi.y ||
            other.hi.y < b.lo.y || other.minY > b.maxY || other.maxY < b.minY))
        taken[other.area] = true;
    for (unsigned char a = 1; a < RC_WALKABLE_AREA; ++a)
      if (!taken[a]) {
        b.area = a;
        break;
      }
    // Pushed even when the footprint is degenerate, so that band i stays obstacle i.
    bands.push_back(std::move(b));
  }
  return bands;
}

// Frees Recast's build structures on every path out.
struct RecastScratch {
  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* cset = rcAllocContourSet();
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  ~RecastScratch() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Only the exclude flags differ between the passages. Area costs keep Detour's equal defaults, so
// crossing an obstacle's area id costs no more than plain floor.
dtQueryFilter filterFor(NavPassage passage) {
  dtQueryFilter f;
  if (passage == NavPassage::OpenOnly) f.setExcludeFlags(NavMesh::kClosedFlag);
  return f;
}

// Reduces a box to an upright prism: the hull of its corners seen from above, plus its height
// range. A tilted box therefore counts as the whole prism around it. The order of the corners does
// not matter.
NavGeometry::Solid solidOf(const Vec3 corners[8]) {
  NavGeometry::Solid s;
  s.minY = s.maxY = corners[0].y;
  std::vector<Vec2> pts;
  for (int i = 0; i < 8; ++i) {
    pts.push_back({corners[i].x, corners[i].z});
    s.minY = std::min(s.minY, corners[i].y);
    s.maxY = std::max(s.maxY, corners[i].y);
  }
  s.footprint = convexHull(pts);
  return s;
}

}  // namespace

// Every triangle gets three vertices of its own; shared edges need no shared vertices, since
// Recast rasterises each triangle separately.
void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavGeometry::addBox(const Vec3 corners[8]) {
  // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
  static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  Vec3 centre{};
  for (int i = 0; i < 8; ++i) centre += corners[i];
  centre = centre * 0.125f;
  for (auto& f : faces) {
    Vec3 fc = (corners[f[0]] + corners[f[1]] + corners[f[2]] + corners[f[3]]) * 0.25f;
    // Splits the face into two triangles that share its first corner: f0 f1 f2, then f0 f2 f3.
    for (int t = 0; t < 2; ++t) {
      Vec3 a = corners[f[0]], b = corners[f[1 + t]], c = corners[f[2 + t]];
      // Turns the winding so the normal points away from the box's centre. Recast judges
      // walkability by the normal's upward part, so the top of a mirrored box would otherwise
      // count as a ceiling.
      if (dot(cross(b - a, c - a), fc - centre) < 0) std::swap(b, c);
      addTriangle(a, b, c);
    }
  }
  solids.push_back(solidOf(corners));
}

// Adds no triangles, so the floor beneath is baked as if the box were absent and can be opened
// again. Its index in this list is the number the obstacle methods take.
void NavGeometry::addObstacle(const Vec3 corners[8]) {
  obstacles.push_back(solidOf(corners));
}

float NavPath::length() const {
  float l = 0;
  for (size_t i = 1; i < corners.size(); ++i) l += distance(corners[i - 1], corners[i]);
  return l;
}

// The query points into the mesh, so it goes first. Freeing the mesh also frees the tile's bytes,
// which it was given with DT_TILE_FREE_DATA.
NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& g, const NavBuildSettings& s,
                                        std::string& error) {
  if (g.triangles.empty()) {
    error = "no static colliders to bake";
    return nullptr;
  }
  const int nverts = static_cast<int>(g.vertices.size());
  const int ntris = static_cast<int>(g.triangles.size() / 3);
  // Recast indexes the vertex array with these numbers unchecked, so a bad one has to be caught
  // here.
  for (int i : g.triangles)
    if (i < 0 || i >= nverts) {
      error = "a triangle names a vertex that does not exist";
      return nullptr;
    }
  const float* verts = &g.vertices[0].x;  // Vec3 is three packed floats
  static_assert(sizeof(Vec3) == 3 * sizeof(float));

  rcConfig cfg{};
  // Without explicit sizes, a cell is a third of the agent's radius, held between 0.05 and 0.3,
  // and its height at most 0.05. A radius of 0.4 gives cells about 0.133 wide and 0.05 high.
  cfg.cs = s.cellSize > 0 ? s.cellSize : std::clamp(s.agentRadius / 3, 0.05f, 0.3f);
  cfg.ch = s.cellHeight > 0 ? s.cellHeight : std::min(cfg.cs * 0.5f, 0.05f);
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so the grid never grants the agent more than
  // it can do. With ch 0.05, a height of 1.72 is 34.4 cells and becomes 35, while a climb of 0.32
  // is 6.4 and becomes 6.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region sizes are in cells, so the ground they cover changes with the cell size: 8 by 8 cells
  // is 0.8 units square at 0.1.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;  // room above the highest floor
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Multiplied as long long so a huge level cannot overflow int, and tested before the grid is
  // allocated. At cells of 0.1 the limit is a level 400 units square.
  if (cfg.width <= 0 || cfg.height <= 0 ||
      static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL) {
    error = "the level is too large for the cell size";
    return nullptr;
  }

  rcContext ctx(false);
  RecastScratch r;
  if (!rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch)) {
    error = "out of memory for the height field";
    return nullptr;
  }
  // Areas start at 0, not walkable, and marking changes only triangles within the slope limit.
  // Steep ones are still rasterised, so they block as walls.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, g.triangles.data(), ntris,
                          areas.data());
  rcRasterizeTriangles(&ctx, verts, nverts, g.triangles.data(), areas.data(), ntris, *r.hf,
                       cfg.walkableClimb);
  // The order matters: low steps within climbing reach are made walkable first, then ledges and
  // places without headroom are taken out, so the later filters also judge the spans the first one
  // restored.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);
  // Erosion pulls the floor back from walls and edges by the agent's radius, so a path can treat
  // the agent as a point.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) {
    error = "the compact height field could not be built";
    return nullptr;
  }
  // A box of triangles is hollow to Recast: block its inside, keeping its top walkable.
  for (const NavGeometry::Solid& solid : g.solids) {
    if (solid.footprint.size() < 3) continue;
    std::vector<float> poly;
    for (Vec2 p : solid.footprint) poly.insert(poly.end(), {p.x, solid.minY, p.y});
    // Stops two cells short of the top so its surface is not blocked. A box from 0 to 1 with ch
    // 0.05 is blocked from -0.05 to 0.9; one only 0.08 high gives a top of -0.02 and is skipped.
    float top = solid.maxY - 2 * cfg.ch;
    if (top < solid.minY) continue;
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(solid.footprint.size()),
                         solid.minY - cfg.ch, top, RC_NULL_AREA, *r.chf);
  }
  // After the erosion, so a band keeps the full walkable width of its doorway.
  const std::vector<Band> bands = obstacleBands(g, s, cfg.cs, cfg.ch);
  // Runs after the solids are blocked: Recast leaves null areas alone when marking, so a band
  // cannot make a blocked floor walkable again.
  for (const Band& b : bands) {
    if (b.footprint.size() < 3) continue;
    std::vector<float> poly;
    for (Vec2 p : b.footprint) poly.insert(poly.end(), {p.x, b.minY, p.y});
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(b.footprint.size()), b.minY, b.maxY,
                         b.area, *r.chf);
  }
  // Each stage reads the one before it, and the chain stops at the first failure. Regions do not
  // cross area ids, which is what gives every band polygons separate from the floor around it.
  if (!rcBuildDistanceField(&ctx, *r.chf) ||
      !rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset) ||
      !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *r.dmesh)) {
    error = "the polygon mesh could not be built";
    return nullptr;
  }
  if (r.pmesh->npolys == 0) {
    error = "no walkable surface for an agent of this size";
    return nullptr;
  }
  // Recast leaves the flags at zero, and Detour's filter refuses a polygon with no flag set, so
  // without this no query would find anything.
  for (int i = 0; i < r.pmesh->npolys; ++i) r.pmesh->flags[i] = kWalkableFlag;

  dtNavMeshCreateParams p{};
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = r.pmesh->flags;
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  p.detailMeshes = r.dmesh->meshes;
  p.detailVerts = r.dmesh->verts;
  p.detailVertsCount = r.dmesh->nverts;
  p.detailTris = r.dmesh->tris;
  p.detailTriCount = r.dmesh->ntris;
  // Detour wants these in world units, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "the navigation data could not be built (too many vertices?)";
    return nullptr;
  }
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->settings_ = s;
  mesh->mesh_ = dtAllocNavMesh();
  // On success the mesh owns the tile's bytes and frees them itself; on failure they are still
  // ours to free.
  if (dtStatusFailed(mesh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "the navigation mesh could not be initialised";
    return nullptr;
  }
  mesh->query_ = dtAllocNavMeshQuery();
  // Up to 4096 search nodes. A search that runs out returns the way to the best polygon it
  // reached, which calculatePath reports as Partial.
  if (dtStatusFailed(mesh->query_->init(mesh->mesh_, 4096))) {
    error = "the navigation query could not be initialised";
    return nullptr;
  }
  mesh->mapObstacles(bands);
  return mesh;
}

// Each polygon of an obstacle's area whose centre lies in its band belongs to it.
void NavMesh::mapObstacles(const std::vector<Band>& bands) {
  static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t));
  obstaclePolys_.assign(bands.size(), {});
  obstacleClosed_.assign(bands.size(), false);
  if (bands.empty()) return;
  const dtNavMesh* m = mesh_;
  const float climb = settings_.agentClimb;
  for (int t = 0; t < m->getMaxTiles(); ++t) {
    const dtMeshTile* tile = m->getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = m->getPolyRefBase(tile);
    for (int ip = 0; ip < tile->header->polyCount; ++ip) {
      const dtPoly& poly = tile->polys[ip];
      // Plain floor belongs to no obstacle.
      if (poly.getArea() == RC_WALKABLE_AREA || poly.vertCount == 0 ||
          poly.getType() != DT_POLYTYPE_GROUND)
        continue;
      // The mean of the corners, which lies inside the polygon because Detour's polygons are
      // convex.
      Vec3 c{};
      for (int k = 0; k < poly.vertCount; ++k) {
        const float* v = &tile->verts[poly.verts[k] * 3];
        c += Vec3{v[0], v[1], v[2]};
      }
      c = c * (1.0f / poly.vertCount);
      for (size_t j = 0; j < bands.size(); ++j) {
        const Band& b = bands[j];
        // The area id alone is not enough, since bands that lie apart may share one; the height
        // and the catchment settle which it is. The climb is slack for polygon heights that only
        // approximate the floor.
        if (b.area != poly.getArea() || c.y < b.minY - climb || c.y > b.maxY + climb ||
            b.catchment.size() < 3 || !insideConvex(b.catchment, {c.x, c.z}))
          continue;
        obstaclePolys_[j].push_back(base | static_cast<dtPolyRef>(ip));
        // The first match takes the polygon, so it belongs to one obstacle at most and two
        // obstacles never fight over its flags.
        break;
      }
    }
  }
}

// Zero for an unknown index, and also for an obstacle that covers no baked floor.
int NavMesh::obstaclePolygonCount(int obstacle) const {
  if (obstacle < 0 || obstacle >= obstacleCount()) return 0;
  return static_cast<int>(obstaclePolys_[obstacle].size());
}

bool NavMesh::obstacleClosed(int obstacle) const {
  return obstacle >= 0 && obstacle < obstacleCount() && obstacleClosed_[obstacle];
}

// True only when the flags of some polygon were changed, so a caller can tell whether routes may
// differ. An unknown index or an unchanged state gives false; an obstacle without polygons records
// the new state but also gives false. Paths already handed out are plain points and do not follow
// the change.
bool NavMesh::setObstacleClosed(int obstacle, bool closed) {
  if (obstacle < 0 || obstacle >= obstacleCount() || obstacleClosed_[obstacle] == closed)
    return false;
  obstacleClosed_[obstacle] = closed;
  // The walkable flag stays on, so a filter that does not exclude closed polygons can still cross
  // them.
  const unsigned short flags = closed ? kWalkableFlag | kClosedFlag : kWalkableFlag;
  for (std::uint64_t ref : obstaclePolys_[obstacle])
    mesh_->setPolyFlags(static_cast<dtPolyRef>(ref), flags);
  return !obstaclePolys_[obstacle].empty();
}

int NavMesh::polygonCount() const {
  const dtNavMesh* m = mesh_;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

std::optional<Vec3> NavMesh::findNearest(Vec3 p, Vec3 extents, NavPassage passage) const {
  const dtQueryFilter filter = filterFor(passage);
  // The extents are half sizes of the search box; the floor of 0.01 keeps a zero extent from
  // making it flat.
  Vec3 e{std::max(extents.x, 0.01f), std::max(extents.y, 0.01f), std::max(extents.z, 0.01f)};
  dtPolyRef ref = 0;
  Vec3 out;
  // Detour reports success even when the box holds no polygon, so the reference must be tested as
  // well.
  if (dtStatusSucceed(query_->findNearestPoly(&p.x, &e.x, &filter, &ref, &out.x)) && ref)
    return out;
  return std::nullopt;
}

std::optional<Vec3> NavMesh::findNearest(Vec3 p, NavPassage passage) const {
  // Tries a small box first and widens only on a miss, which keeps the usual lookup cheap. A point
  // 6 units to the side of the mesh is missed by the first box, which reaches 2, and found by the
  // second, which reaches 8.
  for (float grow : {1.0f, 4.0f, 25.0f})
    if (auto found = findNearest(p, Vec3{2, 4, 2} * grow, passage)) return found;
  return std::nullopt;
}

NavPath NavMesh::calculatePath(Vec3 a, Vec3 b, NavPassage passage) const {
  NavPath path;
  const dtQueryFilter filter = filterFor(passage);
  const Vec3 ext{2, 4, 2};
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  // Widens the box as findNearest does, but keeps the polygon reference, which the path search
  // needs and findNearest drops.
  auto snap = [&](Vec3 p, dtPolyRef& ref, Vec3& out) {
    for (float grow : {1.0f, 4.0f, 25.0f}) {
      Vec3 e = ext * grow;
      if (dtStatusSucceed(query_->findNearestPoly(&p.x, &e.x, &filter, &ref, &out.x)) && ref)
        return true;
    }
    return false;
  };
  // With either end off the mesh the path comes back without corners.
  if (!snap(a, startRef, start) || !snap(b, endRef, end)) return path;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int npolys = 0;
  dtStatus st = query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &npolys,
                                 kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return path;
  // The goal was not reached if Detour says so or the corridor ends in another polygon, as it does
  // when the corridor was cut off.
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != endRef;
  Vec3 goal = end;
  // Aims for the point of the last reached polygon nearest the goal, so a partial path ends on the
  // mesh.
  if (partial) query_->closestPointOnPoly(polys[npolys - 1], &end.x, &goal.x, nullptr);
  std::vector<float> straight(kMaxPathPolys * 3);
  int ncorners = 0;
  // Pulls the path tight through the corridor, leaving corners only where it has to bend. A
  // straight walk across many polygons needs just its two ends.
  query_->findStraightPath(&start.x, &goal.x, polys.data(), npolys, straight.data(), nullptr,
                           nullptr, &ncorners, kMaxPathPolys);
  for (int i = 0; i < ncorners; ++i)
    path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  path.status = partial ? NavPath::Status::Partial : NavPath::Status::Complete;
  return path;
}

}  // namespace engine

namespace engine {

namespace {

// Bytes appended and read back in the machine's own order: the cache is this machine's.
struct Writer {
  std::string out;
  template <typename T>
  void put(const T& v) {
    // Copies the object's raw bytes, so it suits only types that can be copied that way.
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
};

struct Reader {
  std::string_view in;
  size_t at = 0;
  template <typename T>
  bool get(T& v) {
    // Compares with what is left instead of adding to the position, so nothing can overflow; the
    // position never passes the end. On failure neither the value nor the position changes.
    if (in.size() - at < sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
  }
};

// Rounds up to a multiple of four, as Detour pads each section of a tile: 13 becomes 16 and 16
// stays.
int align4(long long n) {
  return static_cast<int>((n + 3) & ~3LL);
}

// Whether a Detour tile's bytes hold what its header says, with every index in range: Detour
// itself trusts them.
bool soundTile(const unsigned char* data, size_t size, std::string& error) {
  // The comma expression, here and below, stores the reason and yields false.
  if (size < sizeof(dtMeshHeader)) return (error = "the tile is shorter than its header", false);
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return (error = "the tile is of another format", false);
  const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  // Bounding every count first keeps each section's size below within int.
  for (int c : counts)
    if (c < 0 || c > (1 << 22)) return (error = "the tile's counts are out of range", false);
  // The sections in the order Detour lays them out. Since the sum must equal the size exactly, the
  // section pointers computed below stay within the bytes.
  const long long total =
      align4(sizeof(dtMeshHeader)) + align4(12LL * h.vertCount) +
      align4(static_cast<long long>(sizeof(dtPoly)) * h.polyCount) +
      align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount) +
      align4(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
      align4(12LL * h.detailVertCount) + align4(4LL * h.detailTriCount) +
      align4(static_cast<long long>(sizeof(dtBVNode)) * h.bvNodeCount) +
      align4(static_cast<long long>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
  if (total != static_cast<long long>(size))
    return (error = "the tile's size does not match its header", false);
  if (h.polyCount == 0 || h.offMeshConCount != 0 || h.maxLinkCount < 0)
    return (error = "the tile has no polygons", false);
  const unsigned char* p = data + align4(sizeof(dtMeshHeader)) + align4(12LL * h.vertCount);
  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly poly;
    std::memcpy(&poly, p + static_cast<size_t>(i) * sizeof(dtPoly), sizeof poly);
    if (poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND)
      return (error = "a polygon is malformed", false);
    for (int k = 0; k < poly.vertCount; ++k) {
      if (poly.verts[k] >= h.vertCount)
        return (error = "a polygon's corner is out of range", false);
      // Neighbours count from one: 0 is an edge without a neighbour and n means polygon n - 1, so
      // a value equal to the polygon count is still valid. Values with DT_EXT_LINK mark tile
      // borders instead.
      const unsigned short nei = poly.neis[k];
      if (!(nei & DT_EXT_LINK) && nei > h.polyCount)
        return (error = "a polygon's neighbour is out of range", false);
    }
  }
  // Steps over the links without reading them, because Detour builds them anew when the tile is
  // added.
  const unsigned char* d = p + align4(static_cast<long long>(sizeof(dtPoly)) * h.polyCount) +
                           align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount);
  if (h.detailMeshCount != h.polyCount) return (error = "the detail meshes do not match", false);
  const unsigned char* tris =
      d + align4(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
      align4(12LL * h.detailVertCount);
  for (int i = 0; i < h.detailMeshCount; ++i) {
    dtPolyDetail m;
    std::memcpy(&m, d + static_cast<size_t>(i) * sizeof(dtPolyDetail), sizeof m);
    // Added as long long, so a huge base cannot wrap round and pass the test.
    if (static_cast<long long>(m.vertBase) + m.vertCount > h.detailVertCount ||
        static_cast<long long>(m.triBase) + m.triCount > h.detailTriCount)
      return (error = "a detail mesh is out of range", false);
    // A detail triangle's corners are the polygon's own, then the detail mesh's vertices.
    dtPoly poly;
    std::memcpy(&poly, p + static_cast<size_t>(i) * sizeof(dtPoly), sizeof poly);
    // A polygon of four corners with two detail vertices allows the indexes 0 to 5.
    const int corners = poly.vertCount + m.vertCount;
    for (unsigned t = 0; t < m.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (tris[(m.triBase + t) * 4 + k] >= corners)
          return (error = "a detail triangle is out of range", false);
  }
  const unsigned char* bv = tris + align4(4LL * h.detailTriCount);
  for (int i = 0; i < h.bvNodeCount; ++i) {
    dtBVNode n;
    std::memcpy(&n, bv + static_cast<size_t>(i) * sizeof(dtBVNode), sizeof n);
    // A leaf holds a polygon's index; a negative value is how many nodes to skip when the branch
    // is missed.
    if (n.i >= h.polyCount || -n.i > h.bvNodeCount)
      return (error = "a bounding-volume node is out of range", false);
  }
  return true;
}

}  // namespace

// Writes the settings, the tile's size and bytes, then for each obstacle a count and its polygon
// indexes. The settings go out as raw bytes, so changing NavBuildSettings changes the layout and
// calls for a new NavBakeCache::kFormat. Without a tile the result is empty, and the cache then
// stores nothing.
std::string NavMesh::save() const {
  Writer w;
  const dtNavMesh* m = mesh_;
  const dtMeshTile* tile = m ? m->getTile(0) : nullptr;
  if (!tile || !tile->header || !tile->data) return {};
  w.put(settings_);
  w.put(static_cast<std::uint32_t>(tile->dataSize));
  w.out.append(reinterpret_cast<const char*>(tile->data), static_cast<size_t>(tile->dataSize));
  w.put(static_cast<std::uint32_t>(obstaclePolys_.size()));
  const dtPolyRef base = m->getPolyRefBase(tile);
  for (const auto& polys : obstaclePolys_) {
    w.put(static_cast<std::uint32_t>(polys.size()));
    // Only the index within the tile is kept; load combines it with the base reference of its own
    // mesh.
    for (std::uint64_t ref : polys) w.put(static_cast<std::uint32_t>(ref - base));
  }
  return std::move(w.out);
}

// Reads in the order save wrote, and checks everything before Detour is given any of it. Any
// failure returns null with the reason.
std::unique_ptr<NavMesh> NavMesh::load(std::string_view bytes, std::string& error) {
  Reader r{bytes};
  NavBuildSettings settings;
  std::uint32_t size = 0;
  if (!r.get(settings) || !r.get(size) || bytes.size() - r.at < size) {
    error = "the mesh is cut short";
    return nullptr;
  }
  const auto* tileBytes = reinterpret_cast<const unsigned char*>(bytes.data() + r.at);
  if (!soundTile(tileBytes, size, error)) return nullptr;
  dtMeshHeader header;
  std::memcpy(&header, tileBytes, sizeof header);
  r.at += size;
  std::uint32_t obstacles = 0;
  // Limits the count before it is used to allocate the lists.
  if (!r.get(obstacles) || obstacles > (1u << 16)) {
    error = "the mesh's obstacles are cut short";
    return nullptr;
  }
  std::vector<std::vector<std::uint32_t>> polys(obstacles);
  for (auto& list : polys) {
    std::uint32_t n = 0;
    // An obstacle cannot own more polygons than the tile has, which also bounds the resize below.
    if (!r.get(n) || n > static_cast<std::uint32_t>(header.polyCount)) {
      error = "the mesh's obstacles are cut short";
      return nullptr;
    }
    list.resize(n);
    for (std::uint32_t& ip : list)
      if (!r.get(ip) || ip >= static_cast<std::uint32_t>(header.polyCount)) {
        error = "an obstacle's polygon is out of range";
        return nullptr;
      }
  }
  if (r.at != bytes.size()) {
    error = "the mesh has bytes after its end";
    return nullptr;
  }
  // Allocated with Detour's own allocator, because the mesh will release it with dtFree. The copy
  // is needed as the mesh outlives the input and writes links and flags into its tile.
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  if (!data) {
    error = "out of memory";
    return nullptr;
  }
  std::memcpy(data, tileBytes, size);
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->settings_ = settings;
  mesh->mesh_ = dtAllocNavMesh();
  if (dtStatusFailed(mesh->mesh_->init(data, static_cast<int>(size), DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "the navigation mesh could not be initialised";
    return nullptr;
  }
  mesh->query_ = dtAllocNavMeshQuery();
  if (dtStatusFailed(mesh->query_->init(mesh->mesh_, 4096))) {
    error = "the navigation query could not be initialised";
    return nullptr;
  }
  const dtNavMesh* m = mesh->mesh_;
  const dtPolyRef base = m->getPolyRefBase(m->getTile(0));
  mesh->obstaclePolys_.assign(obstacles, {});
  mesh->obstacleClosed_.assign(obstacles, false);
  // Lists keep their saved order, so obstacle numbers mean the same as in the baked mesh.
  for (size_t j = 0; j < polys.size(); ++j)
    for (std::uint32_t ip : polys[j]) mesh->obstaclePolys_[j].push_back(base | ip);
  return mesh;
}

}  // namespace engine
