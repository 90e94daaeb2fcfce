#include "world/tool_swing.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace heist {

float ToolSwing::swingAt(float t) {
  return std::sin(engine::kPi * std::clamp(t, 0.0f, 1.0f));
}

void ToolSwing::Start() {
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
  if (!strike) return;
  strikeRestPosition_ = strike->transform().localPosition();
  strikeRestRotation_ = strike->transform().localRotation();
  // The head would stop its own holder's walk: the holder's layer passes through it.
  engine::GameObject* holder = &gameObject();
  while (holder->transform().parent()) holder = &holder->transform().parent()->gameObject();
  if (holder->layer() != strike->layer())
    world().system<engine::PhysicsWorld>().ignoreLayerCollision(holder->layer(), strike->layer());
}

void ToolSwing::setStrike(bool on) {
  if (on == striking_ || !strike) return;
  striking_ = on;
  for (engine::Collider* c : strike->getComponents<engine::Collider>()) c->setEnabled(on);
}

void ToolSwing::LateUpdate() {
  auto* animator = gameObject().getComponent<engine::Animator>();
  float t = -1;
  if (animator && animator->isInState(kAttackState)) t = std::min(animator->normalizedTime(), 1.0f);
  const float s = t < 0 ? 0 : swingAt(t);
  swinging = t >= 0;
  engine::Transform& tr = transform();
  tr.setLocalPosition(restPosition_ + engine::Vec3{0, 0, reach * s});
  tr.setLocalRotation(restRotation_ * engine::Quat::euler(swingAngle * s, 0, 0));
  setStrike(t >= strikeFrom && t <= strikeTo);
  // A struck pane pushes the head back in the physics step; it returns to its place on the
  // tool every frame.
  if (strike) {
    strike->transform().setLocalPosition(strikeRestPosition_);
    strike->transform().setLocalRotation(strikeRestRotation_);
    // A head left still for a while falls asleep, and a sleeping body meets nothing.
    if (striking_)
      if (auto* body = strike->getComponent<engine::Rigidbody>()) body->wakeUp();
  }
}

}  // namespace heist
