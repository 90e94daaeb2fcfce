/*
 * Start does two independent things: it arranges the ads, unless removeAds is present, and it
 * handles the failure report whether or not ads were removed.
 */
#include "ads/bann.h"

#include "ads/ad_keys.h"
#include "ads/ad_manager.h"
#include "analytics/analytics_events.h"
#include "platform/engine/world.h"

namespace heist {

void bann::Start() {
  auto& prefs = world().prefs();
  if (!prefs.hasKey(keys::removeAds)) {
    AdManager::HideApplovinBanner();
    AdManager::ShowApplovinMREC(AdManager::MRECPosition::BottomRight);
    startRoutine(interstitialLater());
  }
  if (!ga) {
    if (world().activeSceneName() == kCareerScene)
      AnalyticsEvents::LevelFailed(world(), prefs.getInt(keys::Mission, 0));
    ga = true;
  }
}

engine::Routine bann::interstitialLater() {
  // Real time: a failure that stops game time still lets the ad come.
  co_await engine::WaitForSecondsRealtime{kReasonSeenSeconds};
  // Tested again because the key may have been set during the wait.
  if (!world().prefs().hasKey(keys::removeAds)) AdManager::ShowAppLovinInstertitial();
}

}  // namespace heist
