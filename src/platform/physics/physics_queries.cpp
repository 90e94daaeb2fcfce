// Ray casts and overlap tests.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/physics_internals.h"

namespace engine {

namespace {

// A ray is long enough for any level; "unlimited" rays are cast this far.
constexpr float kLongRay = 1.0e5f;

// Collide lets triggers in, UseGlobal leaves it to the world's queriesHitTriggers, and any other
// value keeps them out.
bool hitsTriggers(const PhysicsWorld& w, TriggerQuery q) {
  return q == TriggerQuery::Collide || (q == TriggerQuery::UseGlobal && w.queriesHitTriggers);
}

// Layer filtering on the object's own layer only (the matrix does not apply to queries).
bool passes(btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!triggers && PhysicsInternals::isTriggerObject(o)) return false;
  // The group is the single bit 1 << layer set when the object was added: layer 3 has group 8 and
  // passes a mask with bit 3 set. A body's parts are judged by the body's layer, since the whole
  // compound has one proxy.
  return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
}

// Bullet calls addSingleResult only for a hit no farther than the best so far, so the childIndex
// left at the end belongs to the same hit as the base class's point and normal. The needsCollision
// override replaces the base test, so the callback's own group and mask fields play no part.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  std::uint32_t mask;
  bool triggers;
  int childIndex = -1;
  ClosestRay(const btVector3& a, const btVector3& b, std::uint32_t m, bool t)
      : ClosestRayResultCallback(a, b), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return passes(p, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a convex child of a compound, Bullet puts the child's number in m_triangleIndex, and
    // colliderOf turns it back into a collider. Without shape info the index is -1.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

// Gathers hits in the order Bullet finds them; raycastAll sorts them by distance afterwards.
// m_closestHitFraction is never lowered here, so a near hit does not shorten the ray for objects
// behind it.
struct AllRay : btCollisionWorld::RayResultCallback {
  std::uint32_t mask;
  bool triggers;
  btVector3 from, to;
  struct Hit {
    const btCollisionObject* object;
    int childIndex;
    float fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;
  AllRay(const btVector3& a, const btVector3& b, std::uint32_t m, bool t)
      : mask(m), triggers(t), from(a), to(b) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return passes(p, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_collisionObject,
                    r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
                    static_cast<float>(r.m_hitFraction), n});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep looking along the whole ray
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const PhysicsInternals& in;
  std::uint32_t mask;
  bool triggers;
  std::vector<Collider*> found;
  OverlapCallback(const PhysicsInternals& i, std::uint32_t m, bool t)
      : in(i), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return passes(p, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // A positive distance is a gap between the surfaces; zero or less counts as touching.
    if (cp.getDistance() > 0) return 0;
    // The probe is object 0 or 1; the other is what it touches.
    const btCollisionObject* o = w0->getCollisionObject()->getUserPointer()
                                     ? w0->getCollisionObject()
                                     : w1->getCollisionObject();
    int index = o == w0->getCollisionObject() ? i0 : i1;
    if (Collider* c = in.colliderOf(o, index))
      if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

// When colliderOf finds no collider, the component pointers are not filled in, and both ray casts
// drop the hit.
RaycastHit makeHit(const PhysicsInternals& in, const btCollisionObject* o, int child, Vec3 point,
                   Vec3 normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal.normalized();
  h.distance = distance;
  h.collider = in.colliderOf(o, child);
  if (h.collider) {
    h.gameObject = &h.collider->gameObject();
    h.transform = &h.collider->transform();
    h.rigidbody = h.collider->attachedRigidbody();
  }
  return h;
}

// The cast length and the accepted length for a query of maxDistance.
bool rayLengths(float maxDistance, float& cast, float& accept) {
  if (!(maxDistance >= 0)) return false;  // negative or NaN
  accept = std::isinf(maxDistance) ? kLongRay : maxDistance;
  // A hair longer, so that a surface exactly at the limit counts as hit.
  float slack = 1e-4f * std::max(1.0f, accept);
  // With maxDistance 10 the slack is 0.001, so the ray runs to 10.002 and hits up to 10.001 are
  // accepted; the callers then cap the reported distance at 10. An infinite limit gives a cast of
  // 100020 and accepts up to 100010.
  cast = accept + 2 * slack;
  accept += slack;
  return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask, TriggerQuery triggers) {
  return raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, TriggerQuery triggers) {
  Vec3 dir = direction.normalized();
  float cast = 0, accept = 0;
  if (dir.sqrMagnitude() == 0 || !rayLengths(maxDistance, cast, accept) || layerMask == 0)
    return std::nullopt;
  // Bullet knows only the poses last copied into it, so this has to come before rayTest.
  in_->syncIfStale();
  btVector3 from = toBt(origin), to = toBt(origin + dir * cast);
  ClosestRay cb(from, to, layerMask, hitsTriggers(*this, triggers));
  in_->dyn.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  // The fraction is of the cast length, not of maxDistance: 0.5 of a cast of 10.002 is 5.001.
  float distance = cb.m_closestHitFraction * cast;
  if (distance > accept) return std::nullopt;
  RaycastHit hit = makeHit(*in_, cb.m_collisionObject, cb.childIndex, fromBt(cb.m_hitPointWorld),
                           fromBt(cb.m_hitNormalWorld), std::min(distance, maxDistance));
  if (!hit.collider) return std::nullopt;
  return hit;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, TriggerQuery triggers) {
  std::vector<RaycastHit> out;
  Vec3 dir = direction.normalized();
  float cast = 0, accept = 0;
  if (dir.sqrMagnitude() == 0 || !rayLengths(maxDistance, cast, accept) || layerMask == 0)
    return out;
  in_->syncIfStale();
  btVector3 from = toBt(origin), to = toBt(origin + dir * cast);
  AllRay cb(from, to, layerMask, hitsTriggers(*this, triggers));
  in_->dyn.rayTest(from, to, cb);
  // Hits are not merged, so a collider that Bullet reports twice appears twice in the result.
  for (auto& h : cb.hits) {
    float distance = h.fraction * cast;
    if (distance > accept) continue;
    RaycastHit hit = makeHit(*in_, h.object, h.childIndex, origin + dir * distance,
                             fromBt(h.normal), std::min(distance, maxDistance));
    if (hit.collider) out.push_back(hit);
  }
  // Bullet's order follows its own tree, not the ray; the stable sort keeps equal distances in the
  // order they were reported.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                   std::uint32_t layerMask, TriggerQuery triggers) {
  // Written as a negated comparison so that a NaN radius is refused too. Zero is allowed and
  // becomes a tiny sphere below.
  if (!(radius >= 0) || layerMask == 0) return {};
  in_->syncIfStale();
  btSphereShape shape(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  // The null user pointer is how OverlapCallback tells the probe from the world's objects, which
  // carry their Collider or Rigidbody there.
  probe.setUserPointer(nullptr);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCallback cb(*in_, layerMask, hitsTriggers(*this, triggers));
  in_->dyn.contactTest(&probe, cb);
  // Serials rise in order of attachment, so the result does not depend on the order in which
  // Bullet reports contacts.
  std::sort(cb.found.begin(), cb.found.end(), [](Collider* a, Collider* b) {
    return PhysicsInternals::st(*a).serial < PhysicsInternals::st(*b).serial;
  });
  return cb.found;
}

}  // namespace engine
