// Finding the contacts of a step and delivering their starts and ends.
#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_internals.h"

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

}  // namespace

void PhysicsInternals::findContacts(std::vector<Event>& events) {
  const std::uint64_t now = step;
  // The contact points are copied only for a contact that starts now.
  auto touch = [&](Collider& a, Collider& b, bool trigger, const ContactPoint* contacts,
                   std::size_t contactCount, Vec3 relVel) {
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
    events.push_back(Event{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.a, p.b,
                           std::vector<ContactPoint>(contacts, contacts + contactCount), relVel});
  };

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
    touch(*a, *b, false, points.data(), points.size(), vb - va);
  }

  // Triggers and controllers: exact contact tests, so overlaps with static and kinematic
  // colliders count too, and nothing cached survives the step.
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider& c = *colliders[i];
    auto& s = st(c);
    if (!s.object || !s.inWorld) continue;
    if (s.trigger) {
      TouchCallback cb(*this, s.object.get(), nullptr, matrix[s.layer], false, touchScratch);
      // Faces that merely touch (a zone standing on the floor) are not inside each other.
      cb.minDepth = 1e-3f;
      dyn.contactTest(s.object.get(), cb);
      for (auto& t : cb.touches) touch(c, *t.other, true, &t.point, 1, {});
    } else if (s.controller) {
      auto& cc = static_cast<CharacterController&>(c);
      btCapsuleShape probe(cc.radius + 2 * cc.skinWidth, std::max(0.0f, cc.height - 2 * cc.radius));
      btCollisionObject probeObject;
      probeObject.setCollisionShape(&probe);
      probeObject.setWorldTransform(s.object->getWorldTransform());
      TouchCallback cb(*this, &probeObject, s.object.get(), matrix[s.layer], true, touchScratch);
      dyn.contactTest(&probeObject, cb);
      for (auto& t : cb.touches)
        if (t.other != &c) touch(c, *t.other, false, &t.point, 1, {});
    }
  }

  // Contacts not seen in this step have ended.
  std::vector<std::pair<std::uint64_t, Event>> ended;
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& p = it->second;
    if (p.seenStep != now || !p.a || !p.b) {
      if (p.trigger && p.a && p.b)
        ended.push_back({p.order, Event{EventKind::TriggerExit, p.a, p.b, {}, {}}});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(ended.begin(), ended.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [order, e] : ended) events.push_back(std::move(e));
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
  Collision collision;
  if (e.kind == EventKind::CollisionEnter) {
    collision.collider = other;
    collision.gameObject = &other->gameObject();
    collision.transform = &other->transform();
    collision.rigidbody = other->attachedRigidbody();
    collision.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
    for (ContactPoint cp : e.contacts) {
      if (!toA) cp.normal = -cp.normal;
      collision.contacts.push_back(cp);
    }
    if (!collision.contacts.empty()) {
      collision.point = collision.contacts[0].point;
      collision.normal = collision.contacts[0].normal;
    }
  }
  // Handlers may add or remove components: walk a snapshot and skip what went away.
  std::vector<Ref<Component>> targets;
  targets.reserve(receiver.components().size());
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
