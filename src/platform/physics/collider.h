// The base of every collider, and what a collision reports.
//
// A collider takes part in physics while its component is enabled and its object active.
// It follows its object's transform (position, rotation, scale), also when code moves it;
// a solid collider on an object with a Rigidbody becomes part of that body.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

class btCollisionShape;

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // points toward the object receiving the collision
  float separation = 0;
};

// Handed to OnCollisionEnter: the *other* side of the contact.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point;   // the first contact point
  Vec3 normal;  // its normal, toward the receiver
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

namespace detail {
struct ColliderState;
}

class Collider : public Component {
 public:
  HEIST_FIELDS(Collider);
  Collider();
  ~Collider() override;

  HEIST_FIELD(Vec3, center){};           // in the object's local space
  HEIST_FIELD(bool, isTrigger) = false;  // reports overlaps, blocks nothing

  void OnEnable() override;
  void OnDisable() override;

  // The enabled Rigidbody this collider is part of (none for a trigger or a static one).
  Rigidbody* attachedRigidbody() const;

  // The shape's parameters; a change rebuilds the shape at the next physics sync.
  using ShapeKey = std::array<float, 8>;
  virtual ShapeKey shapeKey() const = 0;
  // A new Bullet shape for the given world scale (the owner frees it).
  virtual btCollisionShape* createShape(Vec3 scale) const = 0;

 protected:
  PhysicsWorld* physics_ = nullptr;  // set while attached

 private:
  friend class PhysicsWorld;
  friend struct PhysicsInternals;
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine
