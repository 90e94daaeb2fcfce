#include "guards/figure_gait.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace heist {

namespace {

// The share of the way a value closes on its goal in dt at `rate` per second.
float closing(float rate, float dt) {
  return 1.0f - std::exp(-std::max(rate, 0.0f) * dt);
}

}  // namespace

void FigureGait::Start() {
  if (!agent) agent = gameObject().getComponent<engine::NavMeshAgent>();
  if (agent) agent->updateRotation = false;
  if (body) {
    bodyPosition_ = body->transform().localPosition();
    bodyRest_ = {body->transform().localRotation(), true};
  }
  for (auto [limb, rest] :
       {std::pair{&leftLeg, &leftLegRest_}, std::pair{&rightLeg, &rightLegRest_},
        std::pair{&leftArm, &leftArmRest_}, std::pair{&rightArm, &rightArmRest_}})
    if (*limb) *rest = {(*limb)->transform().localRotation(), true};
}

void FigureGait::swingLimb(const engine::Ref<engine::GameObject>& limb, Rest& rest, float degrees) {
  if (!limb || !rest.taken) return;
  limb->transform().setLocalRotation(rest.rotation * engine::Quat::euler(degrees, 0, 0));
}

void FigureGait::turn(engine::Vec3 velocity, float dt) {
  engine::Vec3 flat{velocity.x, 0, velocity.z};
  if (flat.sqrMagnitude() < 0.01f) return;  // standing: keep the last facing
  engine::Transform& t = transform();
  engine::Vec3 f = t.forward();
  float now = std::atan2(f.x, f.z) * engine::kRad2Deg;
  float want = std::atan2(flat.x, flat.z) * engine::kRad2Deg;
  float gap = std::remainder(want - now, 360.0f);
  t.setRotation(engine::Quat::euler(0, now + gap * closing(turnRate, dt), 0));
}

void FigureGait::LateUpdate() {
  const float dt = world().time().deltaTime;
  if (dt <= 0) return;  // paused: the figure holds its pose
  engine::Vec3 velocity = agent ? agent->velocity() : engine::Vec3{};
  if (agent && agent->isStopped) velocity = {};
  const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  turn(velocity, dt);

  const float stroll = std::max(strollSpeed, 0.1f);
  const float goal = speed < 0.05f ? 0.0f : std::clamp(speed / stroll, 0.0f, 2.0f);
  stride_ += (goal - stride_) * closing(settleRate, dt);
  if (stride_ < 1e-3f && goal == 0) stride_ = 0;
  // Steps come quicker at a run, though each covers more ground.
  const float stepLength = std::max(strideLength, 0.1f) * (1.0f + 0.25f * std::max(goal - 1, 0.0f));
  phase_ = std::fmod(phase_ + dt * speed / stepLength * engine::kPi, 2 * engine::kPi);

  const float s = std::sin(phase_);
  swing_ = s * swingAngle * stride_;
  // Highest as the legs pass each other, lowest with the feet apart.
  bob_ = bobHeight * stride_ * 0.5f * (1.0f + std::cos(2 * phase_));
  swingLimb(leftLeg, leftLegRest_, swing_);
  swingLimb(rightLeg, rightLegRest_, -swing_);
  swingLimb(leftArm, leftArmRest_, -swing_ * armSwing);
  // The torch arm stays up, pointing its beam ahead, and only sways a little.
  swingLimb(rightArm, rightArmRest_, swing_ * armSwing * 0.25f);
  if (body && bodyRest_.taken) {
    body->transform().setLocalPosition(bodyPosition_ + engine::Vec3{0, bob_, 0});
    float lean = runLean * std::clamp(stride_ - 1, 0.0f, 1.0f);
    body->transform().setLocalRotation(bodyRest_.rotation * engine::Quat::euler(lean, 0, 0));
  }
}

}  // namespace heist
