// A guard that chases the player at its navigation agent's own speed and feeds its walking
// animation ("Blend"). Only the first one to wake in a scene is set up: later ones have no
// agent and never move, though they can still catch the player.
#pragma once

#include <vector>

#include "guards/catch_reach.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class Text;
}  // namespace engine

namespace heist {

class AiLocomotion : public engine::Component {
 public:
  HEIST_FIELDS(AiLocomotion);
  static inline engine::InstanceSlot<AiLocomotion> instance;

  HEIST_FIELD(engine::Ref<engine::GameObject>, playerTransform);  // tag "Player"
  HEIST_FIELD(float, maxDistance) = 1;  // compared with the squared distance to the destination
  HEIST_FIELD(float, maxTime) = 1;      // declared beside `timer`; the check is not spaced by it
  HEIST_FIELD(float, timer) = 0;        // the destination check runs while below 0
  HEIST_FIELD(engine::Ref<engine::NavMeshAgent>, agent);
  HEIST_FIELD(engine::Ref<engine::Animator>, animator);
  HEIST_FIELD(engine::Ref<engine::Text>, busted);
  HEIST_FIELD(engine::Ref<engine::GameObject>, canvas);   // set in the scene
  HEIST_FIELD(engine::Ref<engine::GameObject>, canvas2);  // tag "Con2"
  HEIST_FIELD(engine::Ref<engine::GameObject>, failpanel);
  HEIST_FIELD(bool, on) = false;  // the catch has happened
  HEIST_FIELD(std::vector<engine::Ref<engine::AudioSource>>, soundAudio);
  HEIST_FIELD(engine::Ref<engine::AudioSource>, Failsound);  // of the object named "Fail"

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The catch sequence: the caption's animation and the failure screen 6 s later.
  void Busted();

 private:
  void catchPlayer();
  PendingCatch pending_;  // a player in reach but behind a closed door
  engine::Routine find();
  engine::Routine failure();
};

}  // namespace heist
