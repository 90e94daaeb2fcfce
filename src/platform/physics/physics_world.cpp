/*
 * Keeps a Bullet world in step with the components and runs the fixed step. Attaching marks a
 * component dirty, and sync later builds or updates its Bullet objects: colliders first, then the
 * bodies that take their shapes as compound parts. fixedStep runs sync, one Bullet step, writeBack
 * into the transforms, and then the contact search and its events. Each component's state keeps
 * the values last handed to or read from Bullet, and a difference from them is how a change from
 * outside is noticed. Dirty marks, the body generation and the transforms' change counts let sync
 * pass over what stands still.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_internals.h"

namespace engine {

namespace {

Vec3 absScale(Vec3 s) {
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The limit is on the squared distance, so points within about 1e-6 units count as the same.
// Velocities and scales are compared with it too.
bool near(Vec3 a, Vec3 b) {
  return (a - b).sqrMagnitude() <= 1e-12f;
}
// q and -q are the same rotation, so the sign of the dot product is dropped. For unit quaternions
// the limit amounts to a turn of roughly a thousandth of a radian.
bool near(Quat a, Quat b) {
  return std::fabs(dot(a, b)) >= 1.0f - 1e-7f;
}

btTransform pose(Vec3 p, Quat q) {
  return btTransform(toBt(q), toBt(p));
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

PhysicsInternals::PhysicsInternals(World& w, PhysicsWorld& s) : world(w), self(s) {
  // All bits set: at the start each of the 32 layers collides with every layer, itself included.
  matrix.fill(0xffffffffu);
  dyn.setGravity(btVector3(0, -9.81f, 0));
  // One step per fixed step, in a repeatable order.
  dyn.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  dyn.getPairCache()->setOverlapFilterCallback(&pairFilter);
  // Room for a busy level's contacts from the start, so none grows in the middle of play.
  pairs.reserve(1024);
  eventContacts.reserve(256);
  eventScratch.reserve(64);
  endedScratch.reserve(64);
  candidateScratch.reserve(64);
  treeStack.reserve(128);
  touchScratch.reserve(32);
  pointScratch.reserve(16);
  dyn.controllers.reserve(64);
  dyn.moving.reserve(256);
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                         const btVector3& aabbMax, btDispatcher* dispatcher) {
  // The flag belongs to the whole broadphase, so it is raised for this one call and then put back;
  // left raised, it would stop the pair search for every other proxy as well.
  const bool deferred = m_deferedcollide;
  if (proxy->m_collisionFilterMask == 0) m_deferedcollide = true;
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  m_deferedcollide = deferred;
}

void DynamicsWorld::updateAabbs() {
  // In the order of Bullet's own list, as its full pass would have gone.
  moving.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->isActive()) moving.push_back(m_nonStaticRigidBodies[i]);
  for (btCollisionObject* o : controllers)
    if (o->isActive()) moving.push_back(o);
  // The two lists were gathered one after the other, so sorting by world index mixes bodies and
  // controllers back into a single repeatable order.
  std::sort(moving.begin(), moving.end(),
            [](const btCollisionObject* a, const btCollisionObject* b) {
              return a->getWorldArrayIndex() < b->getWorldArrayIndex();
            });
  for (btCollisionObject* o : moving) updateSingleAabb(o);
}

PhysicsInternals::~PhysicsInternals() {
  // Components normally detach before the system goes; drop whatever is left in Bullet.
  for (Rigidbody* b : bodies) removeFromWorld(*b);
  // The Bullet objects are owned by the components' state, so they are taken out while the world
  // still exists. Clearing the pointer keeps a component that lives longer from reaching this one.
  for (Collider* c : colliders) {
    removeFromWorld(*c);
    c->physics_ = nullptr;
  }
  for (Rigidbody* b : bodies) b->physics_ = nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : in_(std::make_unique<PhysicsInternals>(world, *this)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
  return fromBt(in_->dyn.getGravity());
}
void PhysicsWorld::setGravity(Vec3 g) {
  in_->dyn.setGravity(toBt(g));
  for (Rigidbody* b : in_->bodies) b->wakeUp();
}

size_t PhysicsWorld::colliderCount() const {
  return in_->colliders.size();
}
size_t PhysicsWorld::contactCount() const {
  return in_->pairs.size();
}

// Keeps the matrix symmetric by writing both rows: ignoring layers 2 and 5 clears bit 5 of row 2
// and bit 2 of row 5. Layers outside 0..31 are refused, since they would index past the matrix.
void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    in_->world.log().once("physics:layer", "physics", "layers are 0..31");
    return;
  }
  auto set = [&](int row, int col) {
    if (ignore)
      in_->matrix[row] &= ~(1u << col);
    else
      in_->matrix[row] |= 1u << col;
  };
  set(a, b);
  set(b, a);
  // Bullet holds a copy of the mask for each object it was given, so the new matrix takes effect
  // when the next sync adds them again.
  in_->filtersDirty = true;
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (in_->matrix[a] & (1u << b)) == 0;
}

std::uint32_t PhysicsWorld::collisionMask(int layer) const {
  // An unknown layer gets an empty mask, which matches no layer.
  return layer >= 0 && layer <= 31 ? in_->matrix[layer] : 0;
}

// Syncs at once, even when this frame has been synced already, which syncIfStale would skip.
void PhysicsWorld::syncTransforms() {
  in_->sync();
}

// ---- attaching ------------------------------------------------------------------------------

PhysicsInternals::Key PhysicsInternals::keyOf(const Collider& a, const Collider& b) {
  // The smaller serial goes first, so a pair has one key whichever way round it is found: serials
  // 7 and 3 give {3, 7} both times.
  std::uint64_t x = a.state_->serial, y = b.state_->serial;
  return x < y ? Key{x, y} : Key{y, x};
}

Collider* PhysicsInternals::colliderOf(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  // The user index must be read before the pointer is cast, as it tells which of the two types the
  // pointer was stored as.
  if (o->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(o->getUserPointer());
  auto* b = static_cast<Rigidbody*>(o->getUserPointer());
  auto& parts = b->state_->parts;
  if (parts.empty()) return nullptr;
  // rebuildBody adds child shapes in the order of parts, so Bullet's child index is also the index
  // here. Without a usable index the first part stands for the body.
  if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) return parts[childIndex];
  return parts[0];
}

void PhysicsInternals::attach(Collider& c) {
  auto& s = st(c);
  // A fresh number at each attach, so a collider that is enabled again moves to the end of the
  // enable order and shares no pair key with its earlier life.
  s.serial = nextSerial++;
  s.dirty = true;
  s.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
  c.physics_ = &self;
  colliders.push_back(&c);
  // colliders and watches are parallel lists: entry i of one describes entry i of the other, so
  // they must grow and shrink together.
  watches.push_back(Watch{&c, &c.transform(), &c.gameObject()});
  structureDirty = true;
}

void PhysicsInternals::detach(Collider& c, bool deliverExits) {
  auto& s = st(c);
  if (s.body) {
    // The body's compound points at this collider's shape, which is freed below. The body must
    // leave the world first, and its dirty mark makes the next sync build a compound without that
    // shape.
    removeFromWorld(*s.body);
    st(*s.body).dirty = true;
    std::erase(st(*s.body).parts, &c);
    s.body = nullptr;
  }
  removeFromWorld(c);
  s.object.reset();
  s.shape.reset();
  if (auto it = std::find(colliders.begin(), colliders.end(), &c); it != colliders.end()) {
    // The position is worked out from the iterator, so the watch has to go before the erase that
    // invalidates it.
    watches.erase(watches.begin() + (it - colliders.begin()));
    colliders.erase(it);
  }
  structureDirty = true;
  // The contacts it was part of end now; the trigger exits go out after the bookkeeping.
  std::vector<Event> exits;
  std::vector<std::pair<std::uint64_t, Event>> ordered;
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& p = it->second;
    // Pairs whose other collider is already gone are swept out in the same pass.
    if (p.a.get() == &c || p.b.get() == &c || !p.a || !p.b) {
      // Only trigger pairs have an exit event, and only when both sides are still there to be
      // named in it.
      if (p.trigger && p.a && p.b)
        ordered.push_back({p.order, Event{EventKind::TriggerExit, p.a, p.b, 0, 0, {}}});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  s.serial = 0;
  c.physics_ = nullptr;
  if (!deliverExits) return;
  // The map's iteration order means nothing, so the exits are sorted by the pairs' order numbers
  // to go out in a repeatable sequence.
  std::sort(ordered.begin(), ordered.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [order, e] : ordered) exits.push_back(std::move(e));
  // Comes last because handlers run arbitrary code, which may enter physics again and must find
  // the lists and the pairs consistent.
  deliver(exits);
}

void PhysicsInternals::attach(Rigidbody& b) {
  auto& s = st(b);
  s.serial = nextSerial++;
  s.dirty = true;
  b.physics_ = &self;
  bodies.push_back(&b);
  structureDirty = true;
  // A new generation makes each collider look again for the body it belongs to, which settled
  // colliders otherwise skip.
  ++bodyGeneration;
}

void PhysicsInternals::detach(Rigidbody& b) {
  auto& s = st(b);
  removeFromWorld(b);
  // The parts lose their body but keep their place among the colliders. Being dirty, they are
  // built again at the next sync, standing alone or in another body of the same object.
  for (Collider* c : s.parts) {
    st(*c).body = nullptr;
    st(*c).dirty = true;
  }
  s.parts.clear();
  // The Bullet body refers to the compound, so it is destroyed before it.
  s.body.reset();
  s.compound.reset();
  std::erase(bodies, &b);
  b.physics_ = nullptr;
  structureDirty = true;
  ++bodyGeneration;
}

void PhysicsInternals::removeFromWorld(Rigidbody& b) {
  auto& s = st(b);
  if (s.inWorld) dyn.removeRigidBody(s.body.get());
  s.inWorld = false;
}

void PhysicsInternals::removeFromWorld(Collider& c) {
  auto& s = st(c);
  if (s.inWorld) {
    // The kind used here is the one recorded when the collider was added, not the component's
    // current field, so it leaves exactly the lists it was put in.
    dyn.removeCollisionObject(s.object.get());
    if (s.controller) std::erase(dyn.controllers, s.object.get());
    if (s.controller || s.trigger) std::erase(probing, &c);
  }
  s.inWorld = false;
}

// ---- sync -----------------------------------------------------------------------------------

Rigidbody* PhysicsInternals::wantedBody(Collider& c) {
  // Controllers and triggers stand alone. Any other collider joins the first body on its own game
  // object that is attached to this world; bodies on parent objects are not looked at.
  auto& s = st(c);
  if (s.controller || c.isTrigger) return nullptr;
  for (Rigidbody* b : c.gameObject().getComponents<Rigidbody>())
    if (b->physics_ == &self) return b;
  return nullptr;
}

void PhysicsInternals::addToWorld(Collider& c) {
  auto& s = st(c);
  if (s.inWorld || !s.object) return;
  // The layer is used as a shift count and a matrix index, so it is held to 0..31. Layer 3 gives
  // the group bit 8.
  int layer = std::clamp(c.gameObject().layer(), 0, 31);
  s.layer = layer;
  // Triggers pair with nothing in Bullet: their overlaps are found by exact contact tests.
  int mask = s.trigger ? 0 : static_cast<int>(matrix[layer]);
  dyn.addCollisionObject(s.object.get(), static_cast<int>(1u << layer), mask);
  if (s.controller) dyn.controllers.push_back(s.object.get());
  if (s.controller || s.trigger) {
    // A collider can be added again long after it was enabled, so it is inserted by serial, not at
    // the end: serial 5 goes between 3 and 9.
    auto later = std::upper_bound(
        probing.begin(), probing.end(), s.serial,
        [](std::uint64_t serial, const Collider* other) { return serial < st(*other).serial; });
    probing.insert(later, &c);
  }
  s.inWorld = true;
}

void PhysicsInternals::placeStandalone(Collider& c, Vec3 pos, Quat rot) {
  auto& s = st(c);
  // A controller stays upright and unscaled, so its centre is a plain world offset. For the others
  // the centre is scaled and then turned with the object.
  Vec3 offset = s.controller ? c.center : rot.rotate(scale(s.scale, c.center));
  Quat shapeRot = s.controller ? Quat::identity() : rot;
  btTransform t = pose(pos + offset, shapeRot);
  s.object->setWorldTransform(t);
  s.object->setInterpolationWorldTransform(t);
  // Outside the world there is no box to refresh; adding the object computes one from the
  // transform set here.
  if (s.inWorld) dyn.updateSingleAabb(s.object.get());
  // Records the transform's own place without the centre offset, since that is what later syncs
  // compare with.
  s.pos = pos;
  s.rot = rot;
}

void PhysicsInternals::syncCollider(Collider& c) {
  auto& s = st(c);
  Transform& t = c.transform();
  // Most colliders are the level's walls and floors, which never move: their place and scale
  // are read again only when their transform (or a parent's) has changed since the last sync.
  const std::uint32_t changes = t.changeCount();
  // A dirty collider counts as moved whatever its change count says, so its scale is read afresh
  // before a shape is made from it.
  const bool moved = changes != s.transformChanges || s.dirty;
  s.transformChanges = changes;
  Vec3 sc = s.controller ? Vec3::one() : moved ? absScale(t.lossyScale()) : s.scale;
  Collider::ShapeKey key = c.shapeKey();
  bool layerChanged = c.gameObject().layer() != s.layer;
  // Looking up components is the costly part, so it is done only when bodies came or went or the
  // collider is dirty.
  if (s.bodyGeneration != bodyGeneration || s.dirty) {
    Rigidbody* want = wantedBody(c);
    if (want != s.body) s.dirty = true;
    s.bodyGeneration = bodyGeneration;
  }
  // Anything that alters the shape or the kind of object takes the collider apart and builds it
  // again; a mere move or a layer change is handled further down.
  if (s.dirty || key != s.key || !near(sc, s.scale) || c.isTrigger != s.trigger) {
    if (s.body) {
      removeFromWorld(*s.body);
      st(*s.body).dirty = true;
      std::erase(st(*s.body).parts, &c);
      s.body = nullptr;
    }
    removeFromWorld(c);
    s.object.reset();
    s.key = key;
    s.scale = sc;
    s.trigger = c.isTrigger && !s.controller;
    s.shape.reset(c.createShape(sc));
    s.dirty = false;
    // Without a shape it has neither object nor body, and is left alone until one of the
    // conditions above holds again.
    if (!s.shape) return;
    if (Rigidbody* want = wantedBody(c)) {
      s.body = want;
      // Only the body is marked here. syncBody runs after all the colliders, so a body gaining
      // three colliders in one sync is rebuilt once, not three times.
      removeFromWorld(*want);
      st(*want).dirty = true;
      return;
    }
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&c);
    s.object->setUserIndex(kOwnerCollider);
    s.object->setUserIndex2(s.trigger ? 1 : 0);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.controller) {
      flags = btCollisionObject::CF_KINEMATIC_OBJECT;
      // Keeps the controller active for good, as updateAabbs boxes only active objects.
      s.object->setActivationState(DISABLE_DEACTIVATION);
    }
    s.object->setCollisionFlags(flags);
    // Placed before it is added, so that its first box in the world is already the right one.
    placeStandalone(c, t.position(), t.rotation());
    addToWorld(c);
    return;
  }
  // A part of a body has no object of its own and moves with the compound, so there is nothing to
  // place.
  if (!s.object) return;
  // Bullet takes group and mask only when an object is added, so a new layer means taking it out
  // and adding it again.
  if (layerChanged && s.inWorld) {
    removeFromWorld(c);
    addToWorld(c);
  }
  if (!moved) return;
  Vec3 p = t.position();
  Quat q = t.rotation();
  // A higher change count does not prove the world pose differs, so the pose itself is compared
  // before boxing the collider again.
  if (!near(p, s.pos) || !near(q, s.rot)) placeStandalone(c, p, q);
}

// The same tests syncCollider makes first, on the copies kept beside the list: a collider
// left clean (not dirty) whose transform has not changed, on the same layer, with the same
// shape and kind, in the same generation of bodies, is one it would leave as it is.
bool PhysicsInternals::unchanged(const Watch& w) const {
  return w.bodyGeneration == bodyGeneration && w.transform->changeCount() == w.transformChanges &&
         w.object->layer() == w.layer && w.collider->isTrigger == w.trigger &&
         w.collider->shapeKey() == w.key;
}

void PhysicsInternals::rebuildBody(Rigidbody& b) {
  auto& s = st(b);
  removeFromWorld(b);
  s.parts.clear();
  // Walking colliders rather than the old parts puts the children in enable order, the same at
  // every rebuild.
  for (Collider* c : colliders)
    if (st(*c).body == &b) s.parts.push_back(c);
  s.compound = std::make_unique<btCompoundShape>();
  for (size_t i = 0; i < s.parts.size(); ++i) {
    Collider* c = s.parts[i];
    st(*c).childIndex = static_cast<int>(i);
    // Parts sit on the body's own game object, so they need no rotation of their own, only the
    // scaled centre.
    btTransform local(btQuaternion::getIdentity(), toBt(scale(st(*c).scale, c->center)));
    s.compound->addChildShape(local, st(*c).shape.get());
  }
  btCollisionShape* shape = s.compound.get();
  if (s.parts.empty()) {
    // Bullet needs a shape for every body. This tiny sphere gives a body without colliders some
    // inertia, and the empty mask below keeps it from touching anything.
    s.placeholder = std::make_unique<btSphereShape>(0.01f);
    shape = s.placeholder.get();
  }
  s.kinematic = b.isKinematic;
  // Bullet takes a mass of zero to mean an immovable body, so a dynamic one gets at least 0.0001.
  s.mass = std::max(b.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!s.kinematic) shape->calculateLocalInertia(s.mass, inertia);
  // No motion state is passed, so poses are written to and read from the body directly.
  btRigidBody::btRigidBodyConstructionInfo info(s.kinematic ? 0 : s.mass, nullptr, shape, inertia);
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setUserPointer(&b);
  s.body->setUserIndex(kOwnerBody);
  s.body->setUserIndex2(0);
  Transform& t = b.transform();
  s.pos = t.position();
  s.rot = t.rotation();
  // A move still waiting is taken as the starting pose and written to the transform. Its flags are
  // then cleared, so that syncBody does not apply it a second time.
  if (s.hasMovePos) s.pos = s.movePos;
  if (s.hasMoveRot) s.rot = s.moveRot;
  s.body->setWorldTransform(pose(s.pos, s.rot));
  s.body->setInterpolationWorldTransform(pose(s.pos, s.rot));
  if (s.hasMovePos || s.hasMoveRot) {
    t.setPosition(s.pos);
    t.setRotation(s.rot);
    s.hasMovePos = s.hasMoveRot = false;
    wroteTransforms = true;
  }
  if (s.kinematic) {
    s.body->setCollisionFlags(s.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    s.body->setActivationState(DISABLE_DEACTIVATION);
    b.velocity = b.angularVelocity = Vec3{};
  }
  s.vel = b.velocity;
  s.angVel = b.angularVelocity;
  s.body->setLinearVelocity(toBt(s.vel));
  s.body->setAngularVelocity(toBt(s.angVel));
  s.gravity = b.useGravity;
  s.freezeRotation = b.freezeRotation;
  s.drag = b.drag;
  s.angularDrag = b.angularDrag;
  // Maps a drag from 0 upwards into Bullet's damping from 0 to 1: drag 1 gives 0.5 and drag 3
  // gives 0.75. Bullet's damping is the share of speed lost in a second, so drag 1 halves it.
  s.body->setDamping(std::clamp(b.drag / (1 + b.drag), 0.0f, 1.0f),
                     std::clamp(b.angularDrag / (1 + b.angularDrag), 0.0f, 1.0f));
  s.body->setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
  int layer = std::clamp(b.gameObject().layer(), 0, 31);
  s.layer = layer;
  dyn.addRigidBody(s.body.get(), static_cast<int>(1u << layer),
                   s.parts.empty() ? 0 : static_cast<int>(matrix[layer]));
  // Must follow addRigidBody, which hands a dynamic body the world's gravity and would undo a zero
  // set earlier.
  if (!s.gravity) {
    s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    s.body->setGravity(btVector3(0, 0, 0));
  }
  s.inWorld = true;
  s.dirty = false;
}

void PhysicsInternals::syncBody(Rigidbody& b) {
  auto& s = st(b);
  int layer = std::clamp(b.gameObject().layer(), 0, 31);
  // These are fixed when the body is built or added, so a change in any of them means a rebuild.
  // The mass is clamped as in rebuildBody; otherwise a mass of 0 would differ from the stored
  // 0.0001 at every sync.
  if (s.dirty || !s.body || b.isKinematic != s.kinematic || std::max(b.mass, 1e-4f) != s.mass ||
      layer != s.layer) {
    // A kinematic switch freezes the body where it stands: no velocity carries over.
    if (s.body && b.isKinematic != s.kinematic) b.velocity = b.angularVelocity = Vec3{};
    // The rebuild takes over pose, velocity and settings, so the checks below find them equal, but
    // the stored force and impulse are still applied to the new body.
    rebuildBody(b);
  }
  btRigidBody& body = *s.body;
  if (b.useGravity != s.gravity) {
    s.gravity = b.useGravity;
    if (s.gravity) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      // The world hands out its gravity when a body is added, not when the flag is cleared, so it
      // is copied in here.
      body.setGravity(dyn.getGravity());
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
    body.activate(true);
  }
  if (b.drag != s.drag || b.angularDrag != s.angularDrag) {
    s.drag = b.drag;
    s.angularDrag = b.angularDrag;
    body.setDamping(std::clamp(b.drag / (1 + b.drag), 0.0f, 1.0f),
                    std::clamp(b.angularDrag / (1 + b.angularDrag), 0.0f, 1.0f));
  }
  if (b.freezeRotation != s.freezeRotation) {
    s.freezeRotation = b.freezeRotation;
    body.setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
  }
  Transform& t = b.transform();
  Vec3 p = t.position();
  Quat q = t.rotation();
  // Taken before a scripted move changes the transform, so it tells only of a move made from
  // outside the physics layer.
  bool moved = !near(p, s.pos) || !near(q, s.rot);
  bool scripted = s.hasMovePos || s.hasMoveRot;
  if (scripted) {
    if (s.hasMovePos) p = s.movePos;
    if (s.hasMoveRot) q = s.moveRot;
    t.setPosition(p);
    t.setRotation(q);
    wroteTransforms = true;
    // Read back, so that the recorded pose is what the transform will report at the next sync.
    p = t.position();
    q = t.rotation();
    s.hasMovePos = s.hasMoveRot = false;
  }
  if (moved || scripted) {
    body.setWorldTransform(pose(p, q));
    body.setInterpolationWorldTransform(pose(p, q));
    dyn.updateSingleAabb(&body);
    // Code that moves a dynamic body places it there at rest.
    if (!s.kinematic && moved && !scripted) b.velocity = b.angularVelocity = Vec3{};
    // A sleeping body would otherwise stay asleep in its new place, even in mid-air.
    body.activate(true);
    s.pos = p;
    s.rot = q;
  }
  if (s.kinematic) {
    b.velocity = b.angularVelocity = Vec3{};
  }
  // The component's velocity is pushed only if it differs from the last one exchanged, so Bullet's
  // own result is not overwritten with an older value.
  if (!near(b.velocity, s.vel) || !near(b.angularVelocity, s.angVel)) {
    body.setLinearVelocity(toBt(b.velocity));
    body.setAngularVelocity(toBt(b.angularVelocity));
    body.activate(true);
  }
  s.vel = b.velocity;
  s.angVel = b.angularVelocity;
  if (!s.kinematic) {
    // Bullet clears forces at the end of a step, so a stored force acts for one step, while an
    // impulse changes the velocity at once.
    if (s.force.sqrMagnitude() > 0) body.applyCentralForce(toBt(s.force));
    if (s.impulse.sqrMagnitude() > 0) body.applyCentralImpulse(toBt(s.impulse));
    if (s.force.sqrMagnitude() > 0 || s.impulse.sqrMagnitude() > 0) body.activate(true);
  }
  // Cleared for kinematic bodies too, so nothing piles up and fires when the body turns dynamic.
  s.force = s.impulse = Vec3{};
}

void PhysicsInternals::sync() {
  syncedFrame = world.time().frameCount;
  structureDirty = false;
  // Reset before the loops because syncBody may set it again, and writeBack relies on it after the
  // step.
  wroteTransforms = false;
  if (filtersDirty) {
    filtersDirty = false;
    for (Collider* c : colliders) {
      auto& s = st(*c);
      if (s.inWorld) {
        removeFromWorld(*c);
        addToWorld(*c);
      }
    }
    // A body's mask is also given when it is added, and rebuilding does that.
    for (Rigidbody* b : bodies) st(*b).dirty = true;
  }
  for (size_t i = 0; i < colliders.size(); ++i) {
    Watch& w = watches[i];
    if (unchanged(w)) continue;
    Collider& c = *colliders[i];
    syncCollider(c);
    const auto& s = st(c);
    // Generations count from 1, so 0 matches none and makes the next sync look at the collider in
    // full.
    w.bodyGeneration = s.dirty ? 0 : s.bodyGeneration;
    w.key = s.key;
    w.transformChanges = s.transformChanges;
    w.layer = s.layer;
    w.trigger = s.trigger;
  }
  // Runs after the colliders, which by now have chosen their bodies, made their shapes and marked
  // the bodies to rebuild.
  for (size_t i = 0; i < bodies.size(); ++i) syncBody(*bodies[i]);
}

void PhysicsInternals::writeBack() {
  for (Rigidbody* b : bodies) {
    auto& s = st(*b);
    // Sleeping bodies have not moved, and kinematic ones follow their transform, not the other way
    // round.
    if (!s.body || s.kinematic || !s.body->isActive()) continue;
    const btTransform& t = s.body->getWorldTransform();
    Transform& tr = b->transform();
    tr.setPosition(fromBt(t.getOrigin()));
    tr.setRotation(fromBt(t.getRotation()).normalized());
    // Read back from the transform rather than from Bullet: if the setter rounds the value, the
    // next sync would otherwise see a move and stop the body.
    s.pos = tr.position();
    s.rot = tr.rotation();
    // Component and record get the same value, so the next sync does not take Bullet's result for
    // a velocity set by a script.
    b->velocity = s.vel = fromBt(s.body->getLinearVelocity());
    b->angularVelocity = s.angVel = fromBt(s.body->getAngularVelocity());
    wroteTransforms = true;
  }
  // Trigger colliders riding on a body follow it at once. Only what the physics layer moved
  // since the sync can have moved: with nothing written, nothing is looked at.
  if (!wroteTransforms) return;
  wroteTransforms = false;
  for (Collider* c : colliders) {
    auto& s = st(*c);
    // Parts of a body have no object and are carried by the compound, so only standalone colliders
    // are left here.
    if (!s.object || s.controller) continue;
    if (c->transform().changeCount() == s.transformChanges) continue;  // not moved since
    Vec3 p = c->transform().position();
    Quat q = c->transform().rotation();
    if (!near(p, s.pos) || !near(q, s.rot)) placeStandalone(*c, p, q);
  }
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
  PhysicsInternals& in = *in_;
  // Must come before the step, so that Bullet works with this moment's transforms, velocities and
  // stored forces.
  in.sync();
  // Exactly one Bullet step of the fixed time: no substeps, no interpolation.
  in.dyn.stepSimulation(dt, 0, dt);
  ++in.step;
  // Contacts are looked for after this, so handlers and overlap tests see the poses the step ended
  // with.
  in.writeBack();
  // The scratch list is taken for the step, so a handler that steps physics again gets its own.
  // Its events' contact points go after those of a step it runs inside of.
  std::vector<PhysicsInternals::Event> events;
  events.swap(in.eventScratch);
  events.clear();
  const size_t contactsBefore = in.eventContacts.size();
  in.findContacts(events);
  in.deliver(events);
  events.clear();
  // Drops only the contact points this step added; those of an enclosing step are still in use by
  // its delivery.
  in.eventContacts.resize(contactsBefore);
  // A nested step may have left its own buffer in the member, so the larger of the two is kept for
  // the next step.
  if (in.eventScratch.capacity() < events.capacity()) in.eventScratch.swap(events);
}

}  // namespace engine
