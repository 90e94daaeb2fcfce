// A box that shuts the navigation mesh under it to agents while its object is active and the
// component enabled: a locked door, open once it is hidden. The surface above it bakes the
// floor under its footprint, widened by the agent radius, into polygons of their own whether
// the obstacle is switched on or not, so switching it only closes or opens those polygons and
// never rebakes. The footprint is where the box stood at the bake.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

class NavMeshObstacle : public Component {
 public:
  HEIST_FIELDS(NavMeshObstacle);
  // The box, in the object's local space like a BoxCollider's.
  HEIST_FIELD(Vec3, center){0, 0, 0};
  HEIST_FIELD(Vec3, size){1, 1, 1};

  void OnEnable() override;
  void OnDisable() override;

  // True between OnEnable and OnDisable: the mesh under it is closed.
  bool closing() const { return closing_; }
  // The box's corners in world space (corner i has +x for bit 0, +y for bit 1, +z for bit 2).
  void worldCorners(Vec3 out[8]) const;

 private:
  bool closing_ = false;
};

}  // namespace engine
