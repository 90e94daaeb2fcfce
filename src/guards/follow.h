// A guard that walks to `FollwTransform` at the speed in `speed`, applied every frame, so
// alarm points can change it; at the catch it stops dead (speed 0). It can be left disabled
// in the scene and switched on by an alarm point.
#pragma once

#include <vector>

#include "guards/catch_reach.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace engine {
class AudioSource;
class NavMeshAgent;
class Text;
}  // namespace engine

namespace heist {

class follow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FollwTransform;  // tag "Player" at waking; alarms reset it
  float maxDistance = 1;
  float maxTime = 1;
  float timer = 0;
  engine::Ref<engine::NavMeshAgent> agent;
  float speed = 1.5f;  // world units per second; 0 after the catch
  engine::Ref<engine::Text> busted;
  engine::Ref<engine::GameObject> failpanel;
  bool on = false;
  std::vector<engine::Ref<engine::AudioSource>> soundAudio;
  engine::Ref<engine::GameObject> canvas;   // tag "Con"
  engine::Ref<engine::GameObject> canvas2;  // tag "Con2"
  engine::Ref<engine::AudioSource> Failsound;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Busted();

 private:
  void catchPlayer();
  PendingCatch pending_;  // a player in reach but behind a closed door
  engine::Routine find();
  engine::Routine failure();
  bool lookupDone_ = false;
};

}  // namespace heist
