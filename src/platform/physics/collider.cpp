#include "platform/physics/collider.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_internals.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() {
  // The world tears its objects down without OnDisable: leave Bullet quietly.
  if (physics_) physics_->in_->detach(*this, false);
}

void Collider::OnEnable() {
  if (!physics_) world().system<PhysicsWorld>().in_->attach(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->in_->detach(*this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
  return state_->body;
}

}  // namespace engine
