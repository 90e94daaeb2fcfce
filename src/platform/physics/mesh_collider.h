// Static triangles for level geometry. Triangles wind counter-clockwise seen from the side
// they face. Boxes added with addBox are also remembered as solid volumes, so that the
// navigation baker treats their inside as blocked rather than hollow.
#pragma once

#include <vector>

#include "platform/engine/field_list.h"
#include "platform/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  struct SolidBox {
    HEIST_FIELDS(SolidBox);
    HEIST_FIELD(Vec3, center);
    HEIST_FIELD(Vec3, size);
    HEIST_FIELD(Quat, rotation);
  };

  // Local-space vertices and triangle indices (three per triangle).
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<SolidBox>& solidBoxes() const { return boxes_; }

  void setTriangles(std::vector<Vec3> vertices, std::vector<int> indices);
  void addTriangle(Vec3 a, Vec3 b, Vec3 c);
  // Twelve outward-facing triangles of a box, in local space.
  void addBox(Vec3 center, Vec3 size, Quat rotation = Quat::identity());
  // A flat rectangle facing up (+Y) at `center`, `size` = (x extent, z extent).
  void addPlane(Vec3 center, Vec2 size);
  void clear();

  ShapeKey shapeKey() const override;
  btCollisionShape* createShape(Vec3 scale) const override;

  // Registered form: flat [x, y, z, ...] vertices and indices, and the solid boxes.
  std::vector<float> flatVertices() const;
  void setFlatVertices(const std::vector<float>& v);
  void setIndices(const std::vector<int>& i);

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
  std::vector<SolidBox> boxes_;
  int version_ = 0;
};

}  // namespace engine
