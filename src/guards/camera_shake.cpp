#include "guards/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace heist {

void CameraShake::Shake() {
  remaining_ = std::max(seconds, 0.0f);
  clock_ = 0;
}

void CameraShake::shakeAll(engine::World& world) {
  for (CameraShake* s : world.findObjectsOfType<CameraShake>(true)) s->Shake();
}

void CameraShake::LateUpdate() {
  const float dt = world().time().deltaTime;
  offset_ = 0;
  if (remaining_ <= 0 || dt <= 0) return;  // still, or game time stands (paused, an ad)
  remaining_ = std::max(remaining_ - dt, 0.0f);
  clock_ += dt;
  const float fade = seconds > 0 ? remaining_ / seconds : 0;
  const float k = fade * fade;
  if (k <= 0) return;
  // Two unrelated wobbles a few times a frame's length: a jolt, not a sway. Each axis stays
  // within its share, so the whole stays within `strength` and `tilt`.
  const float t = clock_;
  engine::Vec3 d{std::sin(t * 71.0f), std::sin(t * 53.0f + 1.7f),
                 std::sin(t * 61.0f + 4.1f) * 0.5f};
  d = d * (strength * k / 1.5f);
  const float roll = std::sin(t * 47.0f + 0.6f) * tilt * k;
  const float pitch = std::sin(t * 59.0f + 2.3f) * tilt * 0.5f * k;

  engine::Transform& tr = transform();
  restPosition_ = tr.localPosition();
  restRotation_ = tr.localRotation();
  tr.setLocalPosition(restPosition_ + tr.localRotation().rotate(d));
  tr.setLocalRotation(restRotation_ * engine::Quat::euler(pitch, 0, roll));
  offset_ = d.length();
  applied_ = true;
  if (!settling_) {
    settling_ = true;
    startRoutine(settle());
  }
}

// Takes each frame's jolt off once the frame is drawn, until the shake is over.
engine::Routine CameraShake::settle() {
  while (true) {
    co_await engine::WaitForEndOfFrame{};
    restore();
    if (remaining_ <= 0) break;
  }
  settling_ = false;
}

void CameraShake::restore() {
  if (!applied_) return;
  applied_ = false;
  transform().setLocalPosition(restPosition_);
  transform().setLocalRotation(restRotation_);
}

void CameraShake::OnDisable() {
  restore();
  settling_ = false;  // its routine ends with it
  offset_ = 0;
}

}  // namespace heist
