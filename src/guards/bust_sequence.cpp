/*
 * Supplies the timed pieces of a bust that the guards call in turn. The caption is built as one
 * sequence from the step table, so its steps run in table order. The sound list is gathered well
 * before the catch and handed back to `showFailure`, which silences it when the screen appears.
 */
#include "guards/bust_sequence.h"

#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace heist {

float captionSeconds() {
  float total = 0;
  // 1 + 1 + 1.1 + 1 + 0.7 + 0.5 gives 5.3 s, which leaves 0.7 s before the failure screen at 6 s.
  for (const CaptionStep& s : kCaptionSteps) total += s.seconds;
  return total;
}

void playBustedCaption(engine::Text& caption) {
  engine::GameObject& object = caption.gameObject();
  object.setActive(true);
  engine::Transform& t = object.transform();
  auto* rect = object.getComponent<engine::RectTransform>();
  engine::Sequence seq = engine::tween::sequence(object.world());
  for (const CaptionStep& s : kCaptionSteps) {
    switch (s.motion) {
      case CaptionMotion::ScaleTo:
        seq.append(engine::tween::scaleTo(t, s.value.x, s.seconds));
        break;
      case CaptionMotion::Shake:
        seq.append(engine::tween::shakePosition(t, s.seconds, s.value.x, 10, 90, true));
        break;
      case CaptionMotion::Spin:
        seq.append(engine::tween::rotateBy(t, engine::Vec3::up(), s.value.x, s.seconds));
        break;
      case CaptionMotion::AnchorMove:
        // A caption without a rectangle still keeps the timing of the later steps.
        if (rect)
          seq.append(engine::tween::anchorMoveTo(*rect, s.value, s.seconds));
        else
          seq.appendInterval(s.seconds);
        break;
    }
  }
}

std::vector<engine::Ref<engine::AudioSource>> sceneAudioSources(engine::World& world) {
  std::vector<engine::Ref<engine::AudioSource>> out;
  world.system<engine::AudioSystem>().collectSources(out);
  return out;
}

void showFailure(engine::GameObject* failpanel,
                 const std::vector<engine::Ref<engine::AudioSource>>& sounds,
                 engine::AudioSource* failSound) {
  if (failpanel) failpanel->setActive(true);
  // Stopping comes before playing because the failure sound can itself be in the list; played
  // first, it would be cut off by this loop.
  for (const auto& s : sounds)
    if (s) s->stop();
  if (failSound) failSound->play();
}

}  // namespace heist
