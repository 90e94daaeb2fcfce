#include "guards/player_noise.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/noise_board.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"

namespace heist {

namespace {
// Fallbacks when no setting gave the board its radii (metres).
constexpr float kWalkRadius = 2, kRunRadius = 9, kLandRadius = 7;
}  // namespace

void PlayerNoise::Start() {
  controller_ = gameObject().getComponent<engine::FirstPersonController>();
  lastY_ = transform().position().y;
  started_ = true;
}

void PlayerNoise::Update() {
  const float dt = world().time().deltaTime;
  if (dt <= 0 || !started_) return;
  const engine::Vec3 here = transform().position();
  const float down = (lastY_ - here.y) / dt;
  lastY_ = here.y;
  // A fall that stops at once is a landing; walking down stairs never falls that fast.
  if (fallSpeed_ > landSpeed && down < 0.5f) {
    const float scale = std::clamp(fallSpeed_ / (2 * landSpeed), 0.5f, 1.5f);
    world().system<engine::NoiseBoard>().make(here, "land", kLandRadius, scale);
  }
  fallSpeed_ = down;

  engine::FirstPersonController* c = controller_.get();
  if (!c || !c->controlsEnabled() || c->crouching() || c->lastSpeed() < 0.5f) {
    stepWait_ = 0;  // the first step after a stop is heard at once
    return;
  }
  const bool running = c->running() && c->lastSpeed() > c->walkSpeed * 1.1f;
  stepWait_ -= dt;
  if (stepWait_ > 0) return;
  stepWait_ = running ? runStep : walkStep;
  engine::makeNoise(world(), here, running ? "run" : "walk", running ? kRunRadius : kWalkRadius);
}

}  // namespace heist
