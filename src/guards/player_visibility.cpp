/*
 * Combines the light at the player's chest, the posture and the flashlight into one value,
 * measured at the start and then at each interval.
 */
#include "guards/player_visibility.h"

#include <algorithm>

#include "guards/light_probe.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"
#include "platform/render/light.h"

namespace heist {

void PlayerVisibility::Awake() {
  tuning_ = applySenseTuning(world());
}

void PlayerVisibility::Start() {
  controller_ = gameObject().getComponent<engine::FirstPersonController>();
  if (!flashlight) flashlight = gameObject().getComponentInChildren<engine::Light>(true);
  measure();
}

void PlayerVisibility::Update() {
  wait_ -= world().time().deltaTime;
  if (wait_ > 0) return;
  // The floor of 0.01 s keeps a zero or negative interval from letting the wait run ever further
  // below zero.
  wait_ += std::max(interval, 0.01f);
  if (wait_ < 0) wait_ = 0;
  measure();
}

void PlayerVisibility::measure() {
  const engine::Vec3 chest = transform().position() + engine::Vec3{0, chestHeight, 0};
  light = lightAt(world(), chest, &gameObject());
  posture = 1;
  if (engine::FirstPersonController* c = controller_.get()) {
    if (c->crouching()) posture *= tuning_.crouchFactor;
    if (c->lastSpeed() < 0.2f) posture *= tuning_.stillFactor;
  }
  float v = light * posture;
  // The boost is added after the posture's share, so crouching does not lessen a lit flashlight.
  if (engine::Light* f = flashlight.get(); f && f->shining()) v += tuning_.flashlightBoost;
  value = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace heist
