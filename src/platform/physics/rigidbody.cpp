/*
 * Gathers forces, impulses and target poses in state_ rather than applying them at the call, and
 * ties the body to its world's PhysicsInternals while enabled. The physics_ pointer guards both
 * attaching and detaching, so the destructor can follow OnDisable.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_internals.h"

namespace engine {

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}

Rigidbody::~Rigidbody() {
  if (physics_) physics_->in_->detach(*this);
}

void Rigidbody::OnEnable() {
  if (!physics_) world().system<PhysicsWorld>().in_->attach(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->in_->detach(*this);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  // The floor keeps the factor positive for a zero or negative mass. With mass 2, an Acceleration
  // of 3 adds a force of 6.
  float m = mass > 1e-4f ? mass : 1e-4f;
  switch (mode) {
    case ForceMode::Force:
      state_->force += force;
      break;
    case ForceMode::Acceleration:
      state_->force += force * m;
      break;
    case ForceMode::Impulse:
      state_->impulse += force;
      break;
    case ForceMode::VelocityChange:
      state_->impulse += force * m;
      break;
  }
}

void Rigidbody::movePosition(Vec3 position) {
  state_->hasMovePos = true;
  state_->movePos = position;
}

void Rigidbody::moveRotation(Quat rotation) {
  state_->hasMoveRot = true;
  state_->moveRot = rotation.normalized();
}

bool Rigidbody::isSleeping() const {
  return state_->body && !isKinematic && !state_->body->isActive();
}

void Rigidbody::wakeUp() {
  if (state_->body) state_->body->activate(true);
}

}  // namespace engine
