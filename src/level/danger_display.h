// What the display says while the player is in danger: while a guard runs after the player the
// screen's edges glow red, pulsing, and an alert mark stands at the top; when an alarm sounds
// an "ALARM!" card shows for `cardSeconds` of real time. It reads the guards' chase and the
// alarms' sirens (the noise board's "alarm" noises) every frame and allocates nothing.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace heist {

class DangerDisplay : public engine::Component {
 public:
  HEIST_FIELDS(DangerDisplay);
  HEIST_FIELD(engine::Ref<engine::Image>, edgeGlow);  // over the whole screen, clear in the middle
  HEIST_FIELD(engine::Ref<engine::GameObject>, alertMark);  // shown while chased
  // shown for a moment when an alarm sounds
  HEIST_FIELD(engine::Ref<engine::GameObject>, alarmCard);
  HEIST_FIELD(float, glowAlpha) = 0.85f;  // the glow at the top of its pulse
  HEIST_FIELD(float, pulseSeconds) = 0.9f;
  HEIST_FIELD(float, cardSeconds) = 2.5f;
  // A guard after the player at this pace or more is running after them (an officer who
  // strolls toward the player is not yet a chase).
  HEIST_FIELD(float, runningSpeed) = 2.5f;

  void Start() override;
  void Update() override;

  // Whether a guard is running after the player now: an active guard whose target is the
  // player, moving at `runningSpeed` or more.
  bool chased() const;

 private:
  engine::Ref<engine::GameObject> player_;
  std::uint32_t heard_ = 0;  // the last noise looked at
  float glow_ = 0;           // 0..1, eased toward chased or not
  float clock_ = 0;
  float card_ = 0;  // seconds the card still shows
};

}  // namespace heist
