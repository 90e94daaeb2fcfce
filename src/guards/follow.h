// A guard that walks to `FollwTransform` at the speed in `speed`, applied every frame, so
// alarm points can change it; at the catch it stops dead (speed 0). It can be left disabled
// in the scene and switched on by an alarm point.
#pragma once

#include <vector>

#include "guards/catch_reach.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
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
  HEIST_FIELDS(follow);
  // tag "Player" at waking; alarms reset it
  HEIST_FIELD(engine::Ref<engine::GameObject>, FollwTransform);
  HEIST_FIELD(float, maxDistance) = 1;
  HEIST_FIELD(float, maxTime) = 1;
  HEIST_FIELD(float, timer) = 0;
  HEIST_FIELD(engine::Ref<engine::NavMeshAgent>, agent);
  HEIST_FIELD(float, speed) = 1.5f;  // world units per second; 0 after the catch
  HEIST_FIELD(engine::Ref<engine::Text>, busted);
  HEIST_FIELD(engine::Ref<engine::GameObject>, failpanel);
  HEIST_FIELD(bool, on) = false;
  HEIST_FIELD(std::vector<engine::Ref<engine::AudioSource>>, soundAudio);
  HEIST_FIELD(engine::Ref<engine::GameObject>, canvas);   // tag "Con"
  HEIST_FIELD(engine::Ref<engine::GameObject>, canvas2);  // tag "Con2"
  HEIST_FIELD(engine::Ref<engine::AudioSource>, Failsound);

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
