#include "level/timer.h"

#include <cmath>
#include <limits>

#include "analytics/analytics_events.h"
#include "level/wintrigger.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "shell/progress_keys.h"

namespace heist {

namespace {

// A whole number from a float, kept inside the int range (huge or broken times from a scene
// must not overflow the conversion).
int clampToInt(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

// At least two digits, the sign in front: 5 -> "05", -1 -> "-01", 123 -> "123".
void appendTwoDigits(std::string& out, int v) {
  long long n = v;
  if (n < 0) {
    out += '-';
    n = -n;
  }
  if (n < 10) out += '0';
  out += std::to_string(n);
}

}  // namespace

std::string Timer::FormatTime(float time) {
  const int minutes = clampToInt(std::floor(static_cast<double>(time) / 60.0));
  const int seconds = clampToInt(std::trunc(static_cast<double>(time))) % 60;
  std::string out;
  out.reserve(8);
  appendTwoDigits(out, minutes);
  out += ':';
  appendTwoDigits(out, seconds);
  return out;
}

void Timer::Start() {
  // Every timer reports the start, registered or not.
  AnalyticsEvents::LevelStarted(world(), world().prefs().getInt(keys::Mission, 0));
  if (!instance) {
    instance = this;
    ga = false;
    is_on = false;
    startRoutine(collectSounds());
  }
}

engine::Routine Timer::collectSounds() {
  co_await engine::WaitForSeconds{0.2f};
  world().system<engine::AudioSystem>().collectSources(soundAudio);
}

void Timer::Update() {
  canvas = world().findWithTag("Con");
  c2 = world().findWithTag("Con2");
  currentTime -= world().time().deltaTime;
  if (countDowntext) countDowntext->text = FormatTime(currentTime);
  if (currentTime > 0 || is_on) return;
  // A player who waits on the win panel past the time allowed has still won.
  if (wintrigger::instance && wintrigger::instance->won()) return;
  if (failscreen) failscreen->setActive(true);
  for (auto& s : soundAudio)
    if (s) s->stop();
  if (Failsound) Failsound->play();
  if (countDowntext) countDowntext->setEnabled(false);
  if (canvas) canvas->setActive(false);
  if (c2) c2->setActive(false);
  is_on = true;
}

}  // namespace heist
