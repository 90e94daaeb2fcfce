// Finding the contacts of a step and delivering their starts and ends.
#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_internals.h"
#include "platform/physics/shape_overlap.h"

namespace engine {

namespace {

// Collects what touches one object (a trigger or a controller's probe), filtered by layer.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
  const PhysicsInternals& in;
  const btCollisionObject* self;
  const btCollisionObject* ignore;
  std::uint32_t mask;
  bool solidsOnly;
  float minDepth = 0;  // how deep an overlap must be to count
  // The step's scratch list, kept by the physics world so a steady step allocates nothing.
  std::vector<PhysicsInternals::Touch>& touches;

  TouchCallback(const PhysicsInternals& i, const btCollisionObject* s, const btCollisionObject* ig,
                std::uint32_t m, bool solids, std::vector<PhysicsInternals::Touch>& out)
      : in(i), self(s), ignore(ig), mask(m), solidsOnly(solids), touches(out) {
    touches.clear();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || o == ignore) return false;
    if (solidsOnly && PhysicsInternals::isTriggerObject(o)) return false;
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    bool selfIsA = w0->getCollisionObject() == self;
    const btCollisionObject* o = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
    int index = selfIsA ? i1 : i0;
    Collider* c = in.colliderOf(o, index);
    if (!c || cp.getDistance() > -minDepth) return 0;
    // normalWorldOnB points from B toward A; report it toward `self`.
    Vec3 n = fromBt(cp.m_normalWorldOnB);
    if (!selfIsA) n = -n;
    Vec3 p = fromBt(selfIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
    for (auto& t : touches)
      if (t.other == c) return 0;
    touches.push_back({c, ContactPoint{p, n, cp.getDistance()}});
    return 0;
  }
};

// The exact contact of one pair (a trigger or a probe against one object, or one part of a
// body): the first point at least `minDepth` deep.
struct PairCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  int part;  // the other object's part (a body's collider), or -1 for any
  float minDepth;
  bool found = false;
  ContactPoint point;

  PairCallback(const btCollisionObject* s, int p, float depth)
      : self(s), part(p), minDepth(depth) {}
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper*, int, int i1) override {
    const bool selfIsA = w0->getCollisionObject() == self;
    if (found || cp.getDistance() > -minDepth) return 0;
    if (part >= 0 && (selfIsA ? i1 : i0) != part) return 0;
    Vec3 n = fromBt(cp.m_normalWorldOnB);
    if (!selfIsA) n = -n;
    point = ContactPoint{fromBt(selfIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA()), n,
                         cp.getDistance()};
    found = true;
    return 0;
  }
};

// How much deeper than asked the cheap test looks, so it never misses an overlap the exact
// test would find (Bullet rounds a box's edges by its margin; the cheap test does not).
constexpr float kSlack = 1e-4f;

}  // namespace

// The objects whose bounding boxes meet `self`'s and that its layers and kind let touch it:
// a walk of the broadphase's two trees with a kept stack (Bullet's own walk allocates one a
// call), in the order Bullet's own test visits them.
void PhysicsInternals::overlapCandidates(const btCollisionObject& self,
                                         const btCollisionObject* ignore, std::uint32_t mask,
                                         bool solidsOnly) {
  candidateScratch.clear();
  btVector3 mn, mx;
  self.getCollisionShape()->getAabb(self.getWorldTransform(), mn, mx);
  const btDbvtVolume box = btDbvtVolume::FromMM(mn, mx);
  for (const btDbvt& tree : broadphase.m_sets) {
    if (!tree.m_root) continue;
    treeStack.clear();
    treeStack.push_back(tree.m_root);
    while (!treeStack.empty()) {
      const btDbvtNode* n = treeStack.back();
      treeStack.pop_back();
      if (!Intersect(n->volume, box)) continue;
      if (n->isinternal()) {
        treeStack.push_back(n->childs[0]);
        treeStack.push_back(n->childs[1]);
        continue;
      }
      auto* proxy = static_cast<btBroadphaseProxy*>(n->data);
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == &self || o == ignore) continue;
      if (solidsOnly && isTriggerObject(o)) continue;
      if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) continue;
      candidateScratch.push_back(o);
    }
  }
}

// What touches `self` (a trigger, or a controller's probe standing for collider `c`): a
// pair already touching stays touching while the cheap overlap test says so; a new pair,
// and any pair with a shape the cheap test does not know, is decided by the exact contact
// test, which also gives the new contact its point.
void PhysicsInternals::findOverlaps(Collider& c, const btCollisionObject& self,
                                    const btCollisionObject* ignore, std::uint32_t mask,
                                    bool solidsOnly, float minDepth, std::vector<Event>& events) {
  overlapCandidates(self, ignore, mask, solidsOnly);
  const bool trigger = !solidsOnly;
  const btCollisionShape& selfShape = *self.getCollisionShape();
  for (const btCollisionObject* o : candidateScratch) {
    const btCollisionShape* shape = o->getCollisionShape();
    const bool compound = shape->isCompound();
    const int parts =
        compound ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 1;
    for (int part = 0; part < parts; ++part) {
      Collider* other = colliderOf(o, compound ? part : -1);
      if (!other || other == &c) continue;
      const btCollisionShape* partShape = shape;
      btTransform partPose = o->getWorldTransform();
      if (compound) {
        auto* cs = static_cast<const btCompoundShape*>(shape);
        partShape = cs->getChildShape(part);
        partPose = partPose * cs->getChildTransform(part);
      }
      const std::optional<bool> overlap = primitivesOverlap(
          selfShape, self.getWorldTransform(), *partShape, partPose, minDepth - kSlack);
      if (overlap && !*overlap) continue;
      if (overlap) {
        auto it = pairs.find(keyOf(c, *other));
        if (it != pairs.end()) {
          it->second.seenStep = step;
          continue;
        }
      }
      PairCallback exact(&self, compound ? part : -1, minDepth);
      dyn.contactPairTest(const_cast<btCollisionObject*>(&self), const_cast<btCollisionObject*>(o),
                          exact);
      if (exact.found) touch(c, *other, trigger, &exact.point, 1, {}, events);
    }
  }
}

// A contact seen in this step; one that starts now is reported with its points.
void PhysicsInternals::touch(Collider& a, Collider& b, bool trigger, const ContactPoint* contacts,
                             std::size_t contactCount, Vec3 relVel, std::vector<Event>& events) {
  const std::uint64_t now = step;
  Key k = keyOf(a, b);
  auto [it, fresh] = pairs.try_emplace(k);
  Pair& p = it->second;
  if (p.seenStep == now && !fresh) return;
  p.seenStep = now;
  if (!fresh) return;
  p.a = Ref<Collider>(&a);
  p.b = Ref<Collider>(&b);
  p.trigger = trigger;
  p.order = ++pairOrder;
  const auto first = static_cast<std::uint32_t>(eventContacts.size());
  eventContacts.insert(eventContacts.end(), contacts, contacts + contactCount);
  events.push_back(Event{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.a, p.b,
                         first, static_cast<std::uint32_t>(contactCount), relVel});
}

void PhysicsInternals::findContacts(std::vector<Event>& events) {
  const std::uint64_t now = step;
  // Solid contacts of rigid bodies, as Bullet's narrow phase found them.
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    std::vector<ContactPoint>& points = pointScratch;
    points.clear();
    int i0 = -1, i1 = -1;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& cp = m->getContactPoint(j);
      if (cp.getDistance() > 0.01f) continue;
      if (points.empty()) {
        i0 = cp.m_index0;
        i1 = cp.m_index1;
      }
      points.push_back(ContactPoint{fromBt(cp.getPositionWorldOnB()), fromBt(cp.m_normalWorldOnB),
                                    cp.getDistance()});
    }
    if (points.empty()) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (isTriggerObject(o0) || isTriggerObject(o1)) continue;
    Collider* a = colliderOf(o0, i0);
    Collider* b = colliderOf(o1, i1);
    if (!a || !b || a == b) continue;
    Vec3 va, vb;
    if (auto* ra = btRigidBody::upcast(o0)) va = fromBt(ra->getLinearVelocity());
    if (auto* rb = btRigidBody::upcast(o1)) vb = fromBt(rb->getLinearVelocity());
    touch(*a, *b, false, points.data(), points.size(), vb - va, events);
  }

  // Triggers and controllers: overlap tests of their own, so overlaps with static and
  // kinematic colliders count too, and nothing cached survives the step.
  for (size_t i = 0; i < probing.size(); ++i) {
    Collider& c = *probing[i];
    auto& s = st(c);
    if (!s.object || !s.inWorld) continue;
    if (s.trigger) {
      // Faces that merely touch (a zone standing on the floor) are not inside each other.
      findOverlaps(c, *s.object, nullptr, matrix[s.layer], false, 1e-3f, events);
    } else if (s.controller) {
      auto& cc = static_cast<CharacterController&>(c);
      btCapsuleShape probe(cc.radius + 2 * cc.skinWidth, std::max(0.0f, cc.height - 2 * cc.radius));
      btCollisionObject probeObject;
      probeObject.setCollisionShape(&probe);
      probeObject.setWorldTransform(s.object->getWorldTransform());
      findOverlaps(c, probeObject, s.object.get(), matrix[s.layer], true, 0, events);
    }
  }

  // Contacts not seen in this step have ended.
  auto& ended = endedScratch;
  ended.clear();
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& p = it->second;
    if (p.seenStep != now || !p.a || !p.b) {
      if (p.trigger && p.a && p.b)
        ended.push_back({p.order, Event{EventKind::TriggerExit, p.a, p.b, 0, 0, {}}});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(ended.begin(), ended.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [order, e] : ended) events.push_back(std::move(e));
  ended.clear();
}

void PhysicsInternals::deliver(std::vector<Event>& events) {
  for (const Event& e : events) {
    deliverOne(e, true);
    deliverOne(e, false);
  }
}

void PhysicsInternals::deliverOne(const Event& e, bool toA) {
  Collider* self = toA ? e.a.get() : e.b.get();
  Collider* other = toA ? e.b.get() : e.a.get();
  if (!self || !other) return;
  GameObject& receiver = self->gameObject();
  if (!receiver.activeInHierarchy() || receiver.destroyRequested()) return;
  if (deliveryDepth == static_cast<int>(deliveries.size()))
    deliveries.push_back(std::make_unique<Delivery>());
  Delivery& d = *deliveries[deliveryDepth];
  struct Nest {
    int& depth;
    Delivery& d;
    ~Nest() {
      d.targets.clear();
      --depth;
    }
  } nest{++deliveryDepth, d};
  // Filled afresh; its contact list keeps its storage from one delivery to the next.
  Collision& collision = d.collision;
  collision.collider = nullptr;
  collision.gameObject = nullptr;
  collision.transform = nullptr;
  collision.rigidbody = nullptr;
  collision.point = collision.normal = collision.relativeVelocity = Vec3{};
  collision.contacts.clear();
  if (e.kind == EventKind::CollisionEnter) {
    collision.collider = other;
    collision.gameObject = &other->gameObject();
    collision.transform = &other->transform();
    collision.rigidbody = other->attachedRigidbody();
    collision.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
    for (std::uint32_t i = 0; i < e.contactCount; ++i) {
      ContactPoint cp = eventContacts[e.firstContact + i];
      if (!toA) cp.normal = -cp.normal;
      collision.contacts.push_back(cp);
    }
    if (!collision.contacts.empty()) {
      collision.point = collision.contacts[0].point;
      collision.normal = collision.contacts[0].normal;
    }
  }
  // Handlers may add or remove components: walk a snapshot and skip what went away.
  std::vector<Ref<Component>>& targets = d.targets;
  targets.clear();
  for (auto& c : receiver.components()) targets.emplace_back(c.get());
  Ref<Collider> otherRef(other);
  for (auto& ref : targets) {
    Component* c = ref.get();
    if (!c || c->destroyRequested() || !otherRef) continue;
    if (!receiver.activeInHierarchy()) return;
    switch (e.kind) {
      case EventKind::TriggerEnter:
        world.guarded(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*otherRef.get()); });
        break;
      case EventKind::TriggerExit:
        world.guarded(*c, "OnTriggerExit", [&] { c->OnTriggerExit(*otherRef.get()); });
        break;
      case EventKind::CollisionEnter:
        world.guarded(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
        break;
    }
  }
}

}  // namespace engine
