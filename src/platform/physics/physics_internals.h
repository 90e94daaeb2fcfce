// Private to the physics library: the Bullet world and the per-component Bullet state.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

inline btVector3 toBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// What a Bullet object's user index says its user pointer is.
enum : int { kOwnerCollider = 0, kOwnerBody = 1 };

namespace detail {

struct ColliderState {
  std::uint64_t serial = 0;  // enable order; 0 while not attached
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // when standing alone (not part of a body)
  Rigidbody* body = nullptr;                  // when part of a body's compound
  int childIndex = -1;
  bool inWorld = false;
  bool dirty = true;
  bool controller = false;
  std::uint64_t bodyGeneration = 0;
  Collider::ShapeKey key{};
  Vec3 scale{1, 1, 1};
  bool trigger = false;
  int layer = 0;
  Vec3 pos;
  Quat rot;
  // The transform's change count at the last sync; unchanged, it has not moved since.
  std::uint32_t transformChanges = ~0u;
};

struct BodyState {
  std::uint64_t serial = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // a body without colliders
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> parts;
  bool inWorld = false;
  bool dirty = true;
  // Values applied to Bullet, compared with the fields at every sync.
  bool kinematic = false;
  bool gravity = true;
  bool freezeRotation = false;
  float mass = 1, drag = 0, angularDrag = 0;
  int layer = 0;
  Vec3 pos, vel, angVel;  // as last written to (or read from) the component
  Quat rot;
  bool hasMovePos = false, hasMoveRot = false;
  Vec3 movePos;
  Quat moveRot;
  Vec3 force, impulse, torque;
};

}  // namespace detail

// Bullet's broadphase, looking for no new pairs for what pairs with nothing (a trigger, which
// runs its own overlap tests): such a proxy's box follows it, and its walk of the trees for
// pairs every time it moves is skipped, as it would find none.
struct Broadphase : btDbvtBroadphase {
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
};

// Bullet's world, boxing again at each step only what moves by itself: the bodies awake and
// the character controllers. A standalone collider (a wall, a floor, a door, a zone) is boxed
// again by the sync whenever it is placed, so the level's thousands of colliders that stand
// still cost a step nothing and settle in the broadphase's tree of fixed objects.
struct DynamicsWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  std::vector<btCollisionObject*> controllers;  // in the world
  std::vector<btCollisionObject*> moving;       // a step's scratch list
  void updateAabbs() override;
};

struct PhysicsInternals {
  struct Key {
    std::uint64_t lo, hi;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>{}(k.lo * 0x9e3779b97f4a7c15ull ^ k.hi);
    }
  };
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    std::uint64_t order = 0;
    std::uint64_t seenStep = 0;
  };
  enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Event {
    EventKind kind;
    Ref<Collider> a, b;
    // Its contact points in `eventContacts` (normals toward a).
    std::uint32_t firstContact = 0, contactCount = 0;
    Vec3 relativeVelocity;  // of b relative to a
  };

  PhysicsInternals(World& w, PhysicsWorld& s);
  ~PhysicsInternals();

  World& world;
  PhysicsWorld& self;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  Broadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld dyn{&dispatcher, &broadphase, &solver, &config};
  // Only pairs with a dynamic body need Bullet's narrow phase; triggers and controllers run
  // their own exact tests.
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
          !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
      auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
      auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
      return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
  } pairFilter;

  std::array<std::uint32_t, 32> matrix;
  std::vector<Collider*> colliders;  // attached, in enable order
  // Beside each of `colliders`, what its last sync left as it found it: the sync skips a
  // collider whose transform, layer, shape and kind still read so, without reading its state.
  // A level's thousands of walls and floors are passed over reading only this, their
  // transform's change count, their layer and their shape.
  struct Watch {
    Collider* collider;
    const Transform* transform;
    const GameObject* object;
    std::uint64_t bodyGeneration = 0;  // 0: never synced
    Collider::ShapeKey key{};
    std::uint32_t transformChanges = 0;
    int layer = 0;
    bool trigger = false;
  };
  std::vector<Watch> watches;
  // The triggers and character controllers in the world, in enable order: what runs its own
  // overlap tests each step.
  std::vector<Collider*> probing;
  std::vector<Rigidbody*> bodies;
  std::uint64_t nextSerial = 1;
  std::uint64_t bodyGeneration = 1;
  std::uint64_t step = 0;
  std::uint64_t pairOrder = 0;
  std::uint32_t syncedFrame = ~0u;
  bool filtersDirty = false;
  bool structureDirty = false;  // a collider or body came or went since the last sync
  // The physics layer moved a transform itself since the last sync (a body's scripted move,
  // a body written back): colliders riding on it are placed again before contacts are found.
  bool wroteTransforms = false;
  // The pairs' nodes come from a pool that keeps what ended for the next contact, so contacts
  // starting and ending in a steady game allocate nothing.
  std::pmr::unsynchronized_pool_resource pairPool;
  std::pmr::unordered_map<Key, Pair, KeyHash> pairs{&pairPool};
  // Scratch lists a step reuses (a steady step allocates nothing).
  struct Touch {
    Collider* other;
    ContactPoint point;
  };
  std::vector<Touch> touchScratch;
  std::vector<ContactPoint> pointScratch;
  std::vector<Event> eventScratch;
  std::vector<ContactPoint> eventContacts;  // the contact points of the step's events
  std::vector<std::pair<std::uint64_t, Event>> endedScratch;
  std::vector<const btCollisionObject*> candidateScratch;  // what a trigger's box reaches
  std::vector<const btDbvtNode*> treeStack;
  // What delivering one event needs, one set a nesting level (a handler may step physics).
  struct Delivery {
    std::vector<Ref<Component>> targets;
    Collision collision;
  };
  std::vector<std::unique_ptr<Delivery>> deliveries;
  int deliveryDepth = 0;

  static Key keyOf(const Collider& a, const Collider& b);
  static detail::ColliderState& st(const Collider& c) { return *c.state_; }
  static detail::BodyState& st(const Rigidbody& b) { return *b.state_; }
  Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
  static bool isTriggerObject(const btCollisionObject* o) { return o->getUserIndex2() == 1; }

  void attach(Collider& c);
  void detach(Collider& c, bool deliver);
  void attach(Rigidbody& b);
  void detach(Rigidbody& b);

  void sync();
  void syncIfStale() {
    if (structureDirty || syncedFrame != world.time().frameCount) sync();
  }
  void syncCollider(Collider& c);
  // Whether syncCollider would find nothing to do for the collider watched.
  bool unchanged(const Watch& w) const;
  void syncBody(Rigidbody& b);
  void rebuildBody(Rigidbody& b);
  void removeFromWorld(Rigidbody& b);
  void removeFromWorld(Collider& c);
  void addToWorld(Collider& c);
  void placeStandalone(Collider& c, Vec3 pos, Quat rot);
  Rigidbody* wantedBody(Collider& c);

  void writeBack();
  void findContacts(std::vector<Event>& events);
  void touch(Collider& a, Collider& b, bool trigger, const ContactPoint* contacts,
             std::size_t contactCount, Vec3 relVel, std::vector<Event>& events);
  void overlapCandidates(const btCollisionObject& self, const btCollisionObject* ignore,
                         std::uint32_t mask, bool solidsOnly);
  void findOverlaps(Collider& c, const btCollisionObject& self, const btCollisionObject* ignore,
                    std::uint32_t mask, bool solidsOnly, float minDepth,
                    std::vector<Event>& events);
  void deliver(std::vector<Event>& events);
  void deliverOne(const Event& e, bool toA);
};

}  // namespace engine
