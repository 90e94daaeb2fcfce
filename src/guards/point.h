// An alarm point: an invisible trigger volume that, by its state, raises the alarm when the
// player walks in (siren, guard figure, the guard running at 3.5 toward the player), changes
// the guard's speed when the guard's "cube" collider reaches it, or switches the guard on.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace engine {
class AudioSource;
}

namespace heist {

class follow;

class point : public engine::Component {
 public:
  HEIST_FIELDS(point);
  enum class State { Player = 0, AI = 1, Arrive = 2 };

  // The speed every alarm sets, on the point and on its guard.
  static constexpr float kAlarmSpeed = 3.5f;

  HEIST_FIELD(engine::Ref<heist::follow>, follow);
  HEIST_FIELD(float, speed) = kAlarmSpeed;  // applied to the guard in state AI
  // tag "Player", looked up 1 s after the start
  HEIST_FIELD(engine::Ref<engine::GameObject>, player);
  HEIST_FIELD(State, state) = State::Player;
  HEIST_FIELD(engine::Ref<engine::AudioSource>, Siren);
  HEIST_FIELD(engine::Ref<engine::GameObject>, guard);  // shown when the alarm is raised

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Raises this point's alarm as the player walking in does (a guard who saw the player
  // raises it too): the guard runs at 3.5 toward the player, the siren sounds, the figure
  // shows and the point hides. False when there is no guard or no siren.
  bool Raise();

 private:
  engine::Routine findPlayer();
};

}  // namespace heist
