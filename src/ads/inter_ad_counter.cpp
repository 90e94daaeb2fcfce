#include "ads/inter_ad_counter.h"

#include "ads/ad_keys.h"
#include "ads/ad_manager.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace heist {

std::string InterADCounter::display(int seconds) {
  if (seconds < 0) seconds = 0;
  return seconds <= 9 ? "0" + std::to_string(seconds) : std::to_string(seconds);
}

void InterADCounter::Awake() {
  tempCount = counterValue;
}

void InterADCounter::OnEnable() {
  // The engine ends the routine when the object goes inactive; every activation starts a
  // fresh one from the full length.
  startRoutine(Countdown());
}

void InterADCounter::Update() {
  if (counterValue <= 9) show();
}

void InterADCounter::show() {
  if (engine::Text* t = counterText.get()) t->text = display(counterValue);
}

engine::Routine InterADCounter::Countdown() {
  for (;;) {
    counterValue = tempCount;
    while (counterValue > 0) {
      show();
      co_await engine::WaitForSeconds{1};
      --counterValue;
    }
    co_await engine::WaitForSeconds{1};
    if (world().prefs().getInt(keys::removeAds, 0) != 1) AdManager::ShowAppLovinInstertitial();
    counterValue = tempCount;
    co_await engine::WaitForSeconds{2};
    // The menu's own countdown asks once. The game's menu scene is "MainMenu"; the older
    // name "Main Menu" stops it too.
    const std::string& scene = world().activeSceneName();
    if (scene == kMenuScene || scene == kMainMenuScene) co_return;
  }
}

}  // namespace heist
