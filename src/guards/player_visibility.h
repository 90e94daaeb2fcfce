// How visible the player is to the guards, 0..1: the light where the player stands (the sun
// or the moon, the rooms' lamps, the guards' torches) times the posture (crouched smaller,
// standing still less noticed), with the flashlight in hand adding much more. Measured a few
// times a second; the guards read `value`.
#pragma once

#include "guards/sense_tuning.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Light;
class FirstPersonController;
}  // namespace engine

namespace heist {

class PlayerVisibility : public engine::Component {
 public:
  float value = 1;           // 0..1, what the guards see of the player
  float light = 1;           // 0..1, the light where the player stands
  float posture = 1;         // the posture's share: crouched, still
  float interval = 0.1f;     // seconds between two measures
  float chestHeight = 1.0f;  // metres above the object's origin where the light is judged
  engine::Ref<engine::Light> flashlight;  // the player's own; found among its children

  void Awake() override;
  void Start() override;
  void Update() override;

  // Measures now.
  void measure();
  const SenseTuning& tuning() const { return tuning_; }

 private:
  SenseTuning tuning_;
  engine::Ref<engine::FirstPersonController> controller_;
  float wait_ = 0;
};

}  // namespace heist
