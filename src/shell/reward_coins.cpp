/*
 * Works from flags in the saved preferences: a flag equal to 1 adds its fixed amount to the coins
 * and drops to 0, so an immediate second call pays nothing.
 */
#include "shell/reward_coins.h"

#include <string_view>

#include "analytics/analytics_events.h"
#include "platform/engine/world.h"
#include "shell/progress_counter.h"
#include "shell/progress_keys.h"

namespace heist {

namespace {

void payIfPending(engine::World& world, std::string_view flag, int coins) {
  engine::PrefsStore& prefs = world.prefs();
  // A missing key reads as 0 and pays nothing.
  if (prefs.getInt(flag, 0) != 1) return;
  addToKey(prefs, keys::Coins, coins);
  AnalyticsEvents::RewardedVideoCoins(world, coins);
  prefs.setInt(flag, 0);
}

}  // namespace

void payPendingRewardCoins(engine::World& world) {
  payIfPending(world, keys::RewardedVideo, keys::RewardedVideoCoins);
  payIfPending(world, keys::Rewarded, keys::RewardedCoins);
}

}  // namespace heist
