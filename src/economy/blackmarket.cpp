/*
 * Forwards the market scene's start and exit to analytics and requests an interstitial on demand.
 */
#include "economy/blackmarket.h"

#include "ads/ad_manager.h"
#include "analytics/analytics_events.h"
#include "platform/engine/world.h"
#include "shell/progress_keys.h"

namespace heist {

void blackmarket::Start() {
  AnalyticsEvents::Design(world(), AnalyticsEvents::BlackMarketStart);
}

void blackmarket::exitmarket() {
  AnalyticsEvents::Design(world(), AnalyticsEvents::BlackMarketExit);
}

void blackmarket::InterAd() {
  // The key's presence alone suppresses the ad; its stored value is not read.
  if (!world().prefs().hasKey(keys::RemoveAds)) AdManager::ShowAppLovinInstertitial();
}

}  // namespace heist
