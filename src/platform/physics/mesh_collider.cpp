/*
 * Gathers triangles in local space and bakes them into a static Bullet mesh on request. Every edit
 * raises version_, and shapeKey carries that number, so the next physics sync sees a changed key
 * and rebuilds through createShape. Vertices and indices can be set by separate calls and may
 * disagree for a while, so indices are checked only when the shape is built.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/physics/physics_internals.h"

namespace engine {

namespace {

// A triangle-mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
 public:
  explicit OwnedMeshShape(btTriangleMesh* mesh) : btBvhTriangleMeshShape(mesh, true), mesh_(mesh) {}

 private:
  // Bullet's shape keeps a bare pointer to the triangles and never frees them, so they must live
  // as long as the shape.
  std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

void MeshCollider::setTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++version_;
}

void MeshCollider::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  // Taken before the insert, so the new indices point at the new vertices: with 4 already stored
  // they are 4, 5, 6.
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), {a, b, c});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
  ++version_;
}

void MeshCollider::addBox(Vec3 c, Vec3 size, Quat rotation) {
  Vec3 h = size * 0.5f;
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is (+x, -y, +z).
    Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    vertices_.push_back(c + rotation.rotate(corner));
  }
  // Each face as corner indices; the winding is fixed below so every face looks outward.
  static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (auto& f : faces) {
    Vec3 faceCentre{};
    for (int k : f) faceCentre += vertices_[base + k];
    faceCentre = faceCentre * 0.25f;
    Vec3 out = faceCentre - c;
    for (int t = 0; t < 2; ++t) {
      // Fans the face from its first corner: {0, 2, 6, 4} gives 0, 2, 6 and 0, 6, 4.
      int a = base + f[0], b = base + f[1 + t], d = base + f[2 + t];
      Vec3 n = cross(vertices_[b] - vertices_[a], vertices_[d] - vertices_[a]);
      // An unrotated box of size 2 gives that first triangle n = (4, 0, 0) against out = (-1, 0,
      // 0), so b and d swap.
      if (dot(n, out) < 0) std::swap(b, d);
      indices_.insert(indices_.end(), {a, b, d});
    }
  }
  boxes_.push_back({c, size, rotation});
  ++version_;
}

void MeshCollider::addPlane(Vec3 c, Vec2 size) {
  Vec3 a = c + Vec3{-size.x / 2, 0, -size.y / 2}, b = c + Vec3{-size.x / 2, 0, size.y / 2};
  Vec3 d = c + Vec3{size.x / 2, 0, size.y / 2}, e = c + Vec3{size.x / 2, 0, -size.y / 2};
  // cross(b - a, d - a) points up for this order.
  addTriangle(a, b, d);
  addTriangle(a, d, e);
}

void MeshCollider::clear() {
  vertices_.clear();
  indices_.clear();
  boxes_.clear();
  ++version_;
}

std::vector<float> MeshCollider::flatVertices() const {
  std::vector<float> out;
  out.reserve(vertices_.size() * 3);
  for (Vec3 v : vertices_) out.insert(out.end(), {v.x, v.y, v.z});
  return out;
}

void MeshCollider::setFlatVertices(const std::vector<float>& v) {
  vertices_.clear();
  // A trailing incomplete triple is dropped: 7 floats make 2 vertices.
  for (size_t i = 0; i + 2 < v.size(); i += 3) vertices_.push_back({v[i], v[i + 1], v[i + 2]});
  ++version_;
}

void MeshCollider::setIndices(const std::vector<int>& i) {
  indices_ = i;
  ++version_;
}

Collider::ShapeKey MeshCollider::shapeKey() const {
  return {center.x, center.y, center.z, static_cast<float>(version_), 0, 0, 0, 0};
}

btCollisionShape* MeshCollider::createShape(Vec3 s) const {
  auto mesh = std::make_unique<btTriangleMesh>();
  int n = static_cast<int>(vertices_.size());
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // bad index: skipped
    mesh->addTriangle(toBt(scale(vertices_[a], s)), toBt(scale(vertices_[b], s)),
                      toBt(scale(vertices_[c], s)));
  }
  if (mesh->getNumTriangles() == 0) return nullptr;
  return new OwnedMeshShape(mesh.release());
}

}  // namespace engine
