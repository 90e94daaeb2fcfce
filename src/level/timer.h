// The countdown of a timed career level: shows the time left as minutes and seconds, and
// when it runs out shows the failure screen, silences the level, plays the failure sound and
// hides the heads-up display, once. It also reports the level's start to analytics.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
}

namespace heist {

class Timer : public engine::Component {
 public:
  HEIST_FIELDS(Timer);
  static inline engine::InstanceSlot<Timer> instance;

  HEIST_FIELD(float, currentTime) = 0;  // seconds left, counted down in game time
  HEIST_FIELD(engine::Ref<engine::Text>, countDowntext);
  HEIST_FIELD(engine::Ref<engine::GameObject>, failscreen);
  HEIST_FIELD(engine::Ref<engine::GameObject>, canvas);  // tag "Con", looked up every frame
  HEIST_FIELD(engine::Ref<engine::GameObject>, c2);      // tag "Con2", looked up every frame
  HEIST_FIELD(bool, is_on) = false;  // the time ran out and the failure was carried out
  HEIST_FIELD(std::vector<engine::Ref<engine::AudioSource>>, soundAudio);
  HEIST_FIELD(engine::Ref<engine::AudioSource>, Failsound);
  HEIST_FIELD(bool, ga) = false;

  void Start() override;
  void Update() override;

  // "mm:ss": minutes are the floor of time / 60, seconds the truncated time modulo 60 with
  // the sign of the time, each at least two digits (125.7 -> "02:05", -61 -> "-02:-01").
  static std::string FormatTime(float time);

 private:
  engine::Routine collectSounds();
};

}  // namespace heist
