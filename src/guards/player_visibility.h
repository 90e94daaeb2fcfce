// How visible the player is to the guards, 0..1: the light where the player stands (the sun
// or the moon, the rooms' lamps, the guards' torches) times the posture (crouched smaller,
// standing still less noticed), with the flashlight in hand adding much more. Measured a few
// times a second; the guards read `value`.
#pragma once

#include "guards/sense_tuning.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class Light;
class FirstPersonController;
}  // namespace engine

namespace heist {

class PlayerVisibility : public engine::Component {
 public:
  HEIST_FIELDS(PlayerVisibility);
  HEIST_FIELD(float, value) = 1;        // 0..1, what the guards see of the player
  HEIST_FIELD(float, light) = 1;        // 0..1, the light where the player stands
  HEIST_FIELD(float, posture) = 1;      // the posture's share: crouched, still
  HEIST_FIELD(float, interval) = 0.1f;  // seconds between two measures
  // metres above the object's origin where the light is judged
  HEIST_FIELD(float, chestHeight) = 1.0f;
  // the player's own; found among its children
  HEIST_FIELD(engine::Ref<engine::Light>, flashlight);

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
