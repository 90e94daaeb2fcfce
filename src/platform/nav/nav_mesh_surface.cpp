#include "platform/nav/nav_mesh_surface.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

namespace {

void boxCorners(const Transform& t, Vec3 centre, Vec3 size, Quat local, Vec3 out[8]) {
  Vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    Vec3 c{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    out[i] = t.transformPoint(centre + local.rotate(c));
  }
}

// FNV-1a over everything a bake reads: the same fingerprint bakes the same mesh.
struct Fingerprint {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  void solids(const std::vector<NavGeometry::Solid>& list) {
    add(list.size());
    for (const auto& s : list) {
      add(s.minY), add(s.maxY), add(s.footprint.size());
      if (!s.footprint.empty()) bytes(s.footprint.data(), s.footprint.size() * sizeof(Vec2));
    }
  }
};

std::uint64_t fingerprint(const NavGeometry& g, const NavBuildSettings& s) {
  Fingerprint f;
  f.add(s.agentRadius), f.add(s.agentHeight), f.add(s.agentClimb), f.add(s.maxSlope);
  f.add(s.cellSize), f.add(s.cellHeight), f.add(g.vertices.size()), f.add(g.triangles.size());
  if (!g.vertices.empty()) f.bytes(g.vertices.data(), g.vertices.size() * sizeof(Vec3));
  if (!g.triangles.empty()) f.bytes(g.triangles.data(), g.triangles.size() * sizeof(int));
  f.solids(g.solids);
  f.solids(g.obstacles);
  return f.h;
}

}  // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() {
  if (nav_) nav_->removeSurface(*this);
}

void NavMeshSurface::OnEnable() {
  // The setup's colliders may still be coming in: bake at the first use.
  pending_ = true;
  world().system<NavSystem>().addSurface(*this);
}

void NavMeshSurface::OnDisable() {
  world().system<NavSystem>().removeSurface(*this);
}

// Switched on below the surface by its own flags, not by activeInHierarchy: an agent that
// wakes while the setup is being switched on asks for the mesh before the later children
// of the setup are active, and a bake then must still see them.
bool NavMeshSurface::switchedOnBelow(const GameObject& g) const {
  for (const Transform* t = &g.transform(); t; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return false;
    if (&t->gameObject() == &gameObject()) return true;
  }
  return false;
}

NavGeometry NavMeshSurface::collectGeometry() const {
  return collect(nullptr);
}

NavGeometry NavMeshSurface::collect(std::vector<Ref<NavMeshObstacle>>* obstacles) const {
  NavGeometry g;
  // Obstacles switched off too: a door opened before the bake may be shut again later.
  for (NavMeshObstacle* o : gameObject().getComponentsInChildren<NavMeshObstacle>(true)) {
    Vec3 corners[8];
    o->worldCorners(corners);
    g.addObstacle(corners);
    if (obstacles) obstacles->push_back(o);
  }
  for (Collider* c : gameObject().getComponentsInChildren<Collider>(true)) {
    if (!c->enabled() || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
    if (!switchedOnBelow(c->gameObject())) continue;
    if (c->gameObject().getComponent<Rigidbody>()) continue;  // moves: not level geometry
    const Transform& t = c->transform();
    Vec3 corners[8];
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      boxCorners(t, box->center, box->size, Quat::identity(), corners);
      g.addBox(corners);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
      const auto& v = mesh->vertices();
      const auto& idx = mesh->indices();
      int n = static_cast<int>(v.size());
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] < 0 || idx[i + 1] < 0 || idx[i + 2] < 0 || idx[i] >= n || idx[i + 1] >= n ||
            idx[i + 2] >= n)
          continue;
        g.addTriangle(t.transformPoint(v[idx[i]] + mesh->center),
                      t.transformPoint(v[idx[i + 1]] + mesh->center),
                      t.transformPoint(v[idx[i + 2]] + mesh->center));
      }
      // Solid boxes: their volume is blocked (their triangles are already in).
      for (const auto& b : mesh->solidBoxes()) {
        NavGeometry tmp;
        boxCorners(t, mesh->center + b.center, b.size, b.rotation, corners);
        tmp.addBox(corners);
        g.solids.push_back(tmp.solids[0]);
      }
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
      float d = sphere->radius * 2;
      boxCorners(t, sphere->center, {d, d, d}, Quat::identity(), corners);
      g.addBox(corners);
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
      float d = cap->radius * 2, l = std::max(cap->height, d);
      Vec3 size = cap->direction == 0   ? Vec3{l, d, d}
                  : cap->direction == 2 ? Vec3{d, d, l}
                                        : Vec3{d, l, d};
      boxCorners(t, cap->center, size, Quat::identity(), corners);
      g.addBox(corners);
    }
  }
  return g;
}

bool NavMeshSurface::bake() {
  pending_ = false;
  NavBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentClimb = agentClimb;
  s.maxSlope = maxSlope;
  s.cellSize = cellSize;
  std::string error;
  std::vector<Ref<NavMeshObstacle>> obstacles;
  NavGeometry geometry = collect(&obstacles);
  // Switched off and on again with nothing changed below it (the mission chooser does that
  // to a setup just compiled and baked): the mesh it has is the mesh a bake would make.
  const std::uint64_t from = fingerprint(geometry, s);
  if (mesh_ && from == bakedFrom_ && obstacles == obstacles_) {
    for (size_t i = 0; i < obstacles_.size(); ++i)
      if (obstacles_[i]) mesh_->setObstacleClosed(static_cast<int>(i), obstacles_[i]->closing());
    return true;
  }
  world().reportSceneLoad(SceneLoadStage::Baking);  // the loading screen's bar, during a load
  // A mesh baked before from the same geometry and settings is read rather than baked.
  NavBakeCache* cache = world().system<NavSystem>().bakeCache();
  std::unique_ptr<NavMesh> mesh;
  if (cache) {
    std::string why;
    mesh = cache->find(from, why);
    if (!why.empty())
      world().log().warn("nav", "the baked mesh " + cache->fileFor(from).string() +
                                    " is refused (" + why + "); baking it anew");
  }
  fromCache_ = mesh != nullptr;
  if (!mesh) {
    mesh = NavMesh::build(geometry, s, error);
    if (mesh && cache) cache->store(from, *mesh);
  }
  ++generation_;
  bakedFrom_ = from;
  obstacles_.clear();
  if (!mesh) {
    error_ = error;
    world().log().once("nav:bake:" + gameObject().path(), "nav",
                       "cannot bake " + gameObject().path() + ": " + error);
    mesh_.reset();
    return false;
  }
  error_.clear();
  world().log().forget("nav:bake:" + gameObject().path());
  mesh_ = std::move(mesh);
  obstacles_ = std::move(obstacles);
  for (size_t i = 0; i < obstacles_.size(); ++i)
    if (obstacles_[i] && obstacles_[i]->closing())
      mesh_->setObstacleClosed(static_cast<int>(i), true);
  return true;
}

bool NavMeshSurface::applyObstacle(const NavMeshObstacle& obstacle) {
  if (pending_ || !mesh_) return false;  // the coming bake reads its state
  for (size_t i = 0; i < obstacles_.size(); ++i)
    if (obstacles_[i] == &obstacle)
      return mesh_->setObstacleClosed(static_cast<int>(i), obstacle.closing());
  for (const Transform* t = &obstacle.transform(); t; t = t->parent())
    if (&t->gameObject() == &gameObject()) {
      pending_ = true;  // new since the bake: it needs polygons of its own
      return false;
    }
  return false;
}

NavMesh* NavMeshSurface::navMesh() {
  if (pending_) bake();
  return mesh_.get();
}

}  // namespace engine
