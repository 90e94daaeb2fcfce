/*
 * Polls the stored balance each frame instead of being told of changes, so code that alters the
 * cash only has to write the key.
 */
#include "economy/coins.h"

#include <string>

#include "ads/ad_manager.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "shell/progress_keys.h"

namespace heist {

void Coins::Start() {
  world().time().timeScale = 1;
  startRoutine(banner());
}

engine::Routine Coins::banner() {
  co_await engine::WaitForSeconds{0.2f};
  // With the ads removed, the routine ends before touching any banner.
  if (world().prefs().hasKey(keys::RemoveAds)) co_return;
  AdManager::HideApplovinBanner();
  AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
}

void Coins::Update() {
  numberOfCoins = world().prefs().getInt(keys::Coins, 0);
  if (coinsText) coinsText->text = std::to_string(numberOfCoins);
}

}  // namespace heist
