/*
 * Moves an upright capsule through the physics world by sweeping it rather than by simulating it.
 * A move first pushes the capsule out of anything it overlaps, then sweeps up by the step
 * allowance, across with sliding, and down again, collecting in flags_ what was touched. The order
 * lets the capsule pass over low ledges and settle on them. simpleMove builds on move and adds a
 * fall speed that it keeps between calls.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_internals.h"

namespace engine {

namespace {

// The nearest solid surface a swept capsule meets, ignoring the controller itself and
// surfaces it is already moving away from.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  std::uint32_t mask;
  btVector3 dir;
  SweepCallback(const btCollisionObject* s, std::uint32_t m, const btVector3& from,
                const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s), mask(m), dir((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || PhysicsInternals::isTriggerObject(o)) return false;
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // Bullet may report the normal in the hit object's space, so it is rotated into world space
    // before it is compared with the direction.
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Returning 1 without recording the hit leaves the closest fraction unchanged, so the sweep
    // goes on and a capsule touching a surface can still move away from it.
    if (n.dot(dir) > 0) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

struct Sweep {
  bool hit = false;
  float distance = 0;  // free distance before the surface
  Vec3 normal;
};

}  // namespace

Collider::ShapeKey CharacterController::shapeKey() const {
  return {center.x, center.y, center.z, radius, height, 0, 0, 0};
}

// The object's scale is ignored, which matches the capsule that move() sweeps.
btCollisionShape* CharacterController::createShape(Vec3) const {
  float r = std::max(radius, 1e-3f);
  return new btCapsuleShape(r, std::max(0.0f, height - 2 * r));
}

CollisionFlags CharacterController::move(Vec3 motion) {
  flags_ = CollisionFlags::None;
  if (!isActiveAndEnabled() || !physics_) {
    velocity_ = {};
    return flags_;
  }
  PhysicsInternals& in = *physics_->in_;
  in.syncIfStale();
  auto& s = PhysicsInternals::st(*this);
  Transform& t = transform();
  Vec3 start = t.position();
  if (!s.object || !s.inWorld) {
    // No shape yet (nothing synced): move freely.
    t.setPosition(start + motion);
    velocity_ = world().time().deltaTime > 0 ? motion / world().time().deltaTime : Vec3{};
    return flags_;
  }
  const float skin = std::max(skinWidth, 1e-3f);
  const float r = std::max(radius, 1e-3f);
  btCapsuleShape shape(r, std::max(0.0f, height - 2 * r));
  const std::uint32_t mask = in.matrix[s.layer];
  // The offset is added unrotated and the sweeps use identity rotations, so turning the object
  // does not tilt or shift the capsule.
  Vec3 pos = start + center;  // capsule centre

  auto sweep = [&](Vec3 from, Vec3 delta) {
    Sweep out;
    float len = delta.length();
    out.distance = len;
    // Too short to have a usable direction; it counts as free.
    if (len < 1e-6f) return out;
    btTransform a(btQuaternion::getIdentity(), toBt(from));
    btTransform b(btQuaternion::getIdentity(), toBt(from + delta));
    SweepCallback cb(s.object.get(), mask, a.getOrigin(), b.getOrigin());
    in.dyn.convexSweepTest(&shape, a, b, cb, 0);
    if (cb.hasHit()) {
      out.hit = true;
      // Stops a skin's width before the surface: a hit halfway along a sweep of 1 with a skin of
      // 0.05 leaves 0.45. The clamp to 0 keeps a close surface from pushing the capsule backwards.
      out.distance = std::max(0.0f, cb.m_closestHitFraction * len - skin);
      out.normal = fromBt(cb.m_hitNormalWorld).normalized();
    }
    return out;
  };

  // Out of anything it was placed into (a teleport into a wall).
  for (int i = 0; i < 4; ++i) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
    struct Deepest : btCollisionWorld::ContactResultCallback {
      const btCollisionObject* self;
      const btCollisionObject* probe;
      std::uint32_t mask;
      float depth = 0;
      Vec3 push;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || o == probe || PhysicsInternals::isTriggerObject(o)) return false;
        return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
      }
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        // Overlaps have negative distances, so starting from 0 records only real penetration and
        // keeps the deepest.
        if (d < depth) {
          depth = d;
          Vec3 n = fromBt(cp.m_normalWorldOnB);
          // Bullet's normal points from the second object toward the first, so it is flipped when
          // the probe is the second.
          push = w0->getCollisionObject() == probe ? n : -n;
        }
        return 0;
      }
    } deepest;
    deepest.self = s.object.get();
    deepest.probe = &probe;
    deepest.mask = mask;
    in.dyn.contactTest(&probe, deepest);
    // Overlaps under 0.001 are accepted. Each pass resolves only the deepest contact, so a corner
    // can take several of the four.
    if (deepest.depth > -1e-3f) break;
    pos += deepest.push * (-deepest.depth + skin * 0.5f);
  }

  // A surface is ground when its normal's y reaches this: a limit of 45 degrees gives about 0.707.
  // Capping the limit at 89 keeps the value above 0, so a vertical wall never counts as ground.
  const float minGroundY = std::cos(std::clamp(slopeLimit, 0.0f, 89.0f) * kDeg2Rad);
  Vec3 horizontal{motion.x, 0, motion.z};
  float up = std::max(0.0f, motion.y);
  float down = std::max(0.0f, -motion.y);
  float stepUp = horizontal.length() > 1e-6f ? std::max(0.0f, stepOffset) : 0.0f;

  // Up: the step allowance plus any upward motion.
  if (up + stepUp > 0) {
    Sweep u = sweep(pos, {0, up + stepUp, 0});
    // Only a ceiling that cuts the requested rise is reported, not one that merely shortens the
    // step allowance.
    if (u.hit && u.distance < up) flags_ = flags_ | CollisionFlags::Above;
    // Without upward motion, a step of 0.3 under a ceiling that leaves 0.1 climbs 0.1, and only
    // that much is taken back later.
    float climbed = u.distance;
    pos.y += climbed;
    // What the step lent is given back on the way down.
    stepUp = std::min(stepUp, climbed);
  }

  // Across: slide along what blocks the way.
  Vec3 remaining = horizontal;
  for (int i = 0; i < 4 && remaining.length() > 1e-6f; ++i) {
    Sweep h = sweep(pos, remaining);
    Vec3 dir = remaining.normalized();
    if (!h.hit) {
      pos += remaining;
      break;
    }
    pos += dir * h.distance;
    float left = remaining.length() - h.distance;
    flags_ = flags_ | (h.normal.y >= minGroundY   ? CollisionFlags::Below
                       : h.normal.y < -minGroundY ? CollisionFlags::Above
                                                  : CollisionFlags::Sides);
    // The normal is flattened so that sliding stays horizontal. With 0.6, 0, 0.8 left and a wall
    // normal of -1, 0, 0, the part into the wall goes and 0, 0, 0.8 remains for the next pass.
    Vec3 wall{h.normal.x, 0, h.normal.z};
    wall = wall.normalized();
    remaining = dir * left;
    if (wall.sqrMagnitude() > 0) remaining -= wall * dot(remaining, wall);
  }

  // Down: back by the step allowance and on by any downward motion.
  if (down + stepUp > 0) {
    // Without a hit the full distance is descended; with one the capsule rests on the surface,
    // which may be a ledge higher than where it started.
    Sweep d = sweep(pos, {0, -(down + stepUp), 0});
    pos.y -= d.distance;
    if (d.hit) {
      flags_ = flags_ | (d.normal.y >= minGroundY ? CollisionFlags::Below : CollisionFlags::Sides);
    }
  }

  Vec3 end = pos - center;
  t.setPosition(end);
  in.placeStandalone(*this, t.position(), t.rotation());
  float dt = world().time().deltaTime;
  // Taken from the distance really covered, so a blocked move reports less than was asked for, and
  // a push out of a wall counts too.
  velocity_ = dt > 0 ? (end - start) / dt : Vec3{};
  return flags_;
}

// Takes a speed, not a distance, and ignores its y. Gravity is added even on the ground, so the
// move still presses down and finds the floor: with -9.81 and a dt of 0.02 the fall speed becomes
// about -0.196 and the drop about 0.004.
bool CharacterController::simpleMove(Vec3 speed) {
  float dt = world().time().deltaTime;
  if (isGrounded()) fallSpeed_ = 0;
  if (physics_) fallSpeed_ += physics_->gravity().y * dt;
  move(Vec3{speed.x * dt, fallSpeed_ * dt, speed.z * dt});
  return isGrounded();
}

}  // namespace engine
