#include "guards/point.h"

#include "guards/follow.h"
#include "guards/guard_senses.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/noise_board.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace heist {

namespace {
constexpr float kAlarmNoise = 30;  // metres a siren carries when no setting says
}  // namespace

void point::Start() {
  startRoutine(findPlayer());
}

engine::Routine point::findPlayer() {
  co_await engine::WaitForSeconds{1.0f};
  player = world().findWithTag("Player");
}

bool point::Raise() {
  heist::follow* guardAi = follow.get();
  if (!guardAi) return false;
  // Before the point has found the player this leaves the guard without a target.
  guardAi->FollwTransform = player;
  speed = kAlarmSpeed;
  guardAi->speed = kAlarmSpeed;
  // The siren is required: without it the alarm stops here, the point stays.
  if (!Siren) return false;
  Siren->play();
  engine::makeNoise(world(), transform().position(), "alarm", kAlarmNoise);
  if (guard) guard->setActive(true);
  gameObject().setActive(false);
  return true;
}

void point::OnTriggerEnter(engine::Collider& other) {
  // Every reaction works on the guard: without one a contact changes nothing.
  heist::follow* guardAi = follow.get();
  if (!guardAi) return;
  const engine::GameObject& o = other.gameObject();
  if (o.compareTag("cube") && state == State::AI) {
    guardAi->speed = speed;
    gameObject().setActive(false);
  }
  if (!o.compareTag("Player")) return;
  switch (state) {
    case State::Player:
      Raise();
      // The player walked into it: this guard is the alarm's chase from now on.
      if (auto* senses = guardAi->gameObject().getComponent<GuardSenses>()) senses->alarmTripped();
      break;
    case State::Arrive:
      guardAi->setEnabled(true);
      break;
    case State::AI:
      break;
  }
}

}  // namespace heist
