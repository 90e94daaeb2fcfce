/*
 * Moves a float toward the stored coin count a step per frame and writes its whole part to the
 * text. Enabling the component restarts the roll from zero. The target is read again each frame,
 * so the roll resumes when the stored count changes.
 */
#include "level/cash_count_up.h"

#include <algorithm>
#include <charconv>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/selectable.h"
#include "shell/progress_keys.h"

namespace heist {

void CashCountUp::Awake() {
  if (!text) text = gameObject().getComponent<engine::Text>();
}

void CashCountUp::OnEnable() {
  value_ = 0;
  // No real count here: it makes show(0) pass its equality test and write the text.
  shown_ = -1;
  landed_ = false;
  speed_ = 0;
  show(0);
}

void CashCountUp::show(int value) {
  if (value == shown_) return;
  shown_ = value;
  engine::Text* t = text.get();
  if (!t) return;
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  if (ec != std::errc()) return;
  t->text.assign(digits, end);  // a few digits: no allocation
}

void CashCountUp::Update() {
  const int target = world().prefs().getInt(keys::Coins, 0);
  const float gap = static_cast<float>(target) - value_;
  if (gap == 0) return;
  // Each new target is reached in `seconds`, whatever the distance.
  if (speed_ == 0 || std::abs(gap) > std::abs(speed_) * seconds)
    speed_ = gap / std::max(seconds, 0.01f);
  // From 0 to 600 in 1.2 s the speed is 500, so a 0.02 s frame adds 10.
  const float step = speed_ * world().time().unscaledDeltaTime;
  if (std::abs(step) >= std::abs(gap)) {
    value_ = static_cast<float>(target);
    speed_ = 0;
    if (!landed_ && target > 0)
      if (engine::AudioSource* s = engine::interfaceSoundSource(world())) s->playOneShot("coin");
    landed_ = true;
  } else {
    value_ += step;
  }
  show(static_cast<int>(value_));
}

}  // namespace heist
