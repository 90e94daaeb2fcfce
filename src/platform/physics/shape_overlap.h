// Whether two simple shapes overlap, without a contact point: what a trigger (and the
// character controller's probe) needs every step. Spheres and capsules are a point or a
// segment swept by a radius, boxes are oriented boxes; the depth of an overlap is the
// distance one shape must move to leave the other, as Bullet's penetration solver finds it,
// at a small fraction of its cost. Private to the physics library.
#pragma once

#include <btBulletCollisionCommon.h>

#include <optional>

namespace engine {

// True when the shapes overlap deeper than `minDepth` (a negative `minDepth` counts shapes
// that far apart as touching); none when either shape is not a sphere, a box or a capsule.
std::optional<bool> primitivesOverlap(const btCollisionShape& a, const btTransform& ta,
                                      const btCollisionShape& b, const btTransform& tb,
                                      float minDepth);

}  // namespace engine
