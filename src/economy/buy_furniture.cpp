/*
 * Sells furniture pieces for cash kept in the preferences store. UnlockFurniture records the
 * chosen row in bindex, which RewardedUnlock later uses to grant a piece without charge. The two
 * bonus calls store their own flag, then share one ad request whose callback ends in GiveReward.
 */
#include "economy/buy_furniture.h"

#include <algorithm>
#include <string>

#include "ads/ad_manager.h"
#include "analytics/analytics_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "shell/progress_counter.h"
#include "shell/progress_keys.h"
#include "shell/reward_coins.h"

namespace heist {

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void BuyFurniture::Start() {
  // Stops at the shorter list: five texts and three rows fill three texts.
  const size_t prices = std::min(pricetxt.size(), Furnitureprint.size());
  for (size_t i = 0; i < prices; ++i)
    if (pricetxt[i]) pricetxt[i]->text = std::to_string(Furnitureprint[i].price);
  own_nmbr = 0;
  if (owned_txt) owned_txt->text = "0";
}

// The returned pointer refers into Furnitureprint, so it holds only while that vector is
// unchanged.
const BluePrint* BuyFurniture::row(int index, const char* what) {
  if (index >= 0 && static_cast<size_t>(index) < Furnitureprint.size())
    return &Furnitureprint[static_cast<size_t>(index)];
  world().log().once(
      std::string("market.buy.") + what + std::to_string(index), "economy",
      std::string(what) + ": no blueprint row " + std::to_string(index) + "; nothing bought");
  return nullptr;
}

void BuyFurniture::gained() {
  ++own_nmbr;
  if (owned_txt) owned_txt->text = std::to_string(own_nmbr);
}

void BuyFurniture::UnlockFurniture(int index) {
  // Stored before the range check, so after a bad index RewardedUnlock finds no row and grants
  // nothing.
  bindex = index;  // a free piece from the not-enough-cash panel is one of this row
  const BluePrint* bp = row(index, "UnlockFurniture");
  if (!bp || bp->isUnlocked) return;
  engine::PrefsStore& prefs = world().prefs();
  // Exact cash is enough: 300 buys a piece priced 300, while 299 opens the panel.
  if (prefs.getInt(keys::Coins, 0) < bp->price) {
    show(invalidCurrencyPanel, true);
    return;
  }
  addToKey(prefs, bp->name, 1);
  // The price is widened to 64 bits before it is negated, so the negation cannot overflow. With
  // 1000 in cash and a price of 300, 700 is stored.
  prefs.setInt(keys::Coins, saturatingAdd(prefs.getInt(keys::Coins, 0), -std::int64_t{bp->price}));
  gained();
  AnalyticsEvents::BlueprintBought(world(), bp->name, bp->price);
}

void BuyFurniture::RewardedUnlock() {
  const BluePrint* bp = row(bindex, "RewardedUnlock");
  if (!bp) return;
  addToKey(world().prefs(), bp->name, 1);
  gained();
  show(invalidCurrencyPanel, false);
}

void BuyFurniture::askForReward() {
  rewarding = true;
  // The ad may pay after the shop's scene is gone: hold the shop weakly.
  engine::Ref<BuyFurniture> self(this);
  AdManager::ShowAppLovinRewarded([self] {
    if (BuyFurniture* shop = self.get()) shop->GiveReward();
  });
}

void BuyFurniture::rewarded() {
  // Stored before the ad is requested, so the flag is already there whenever the reward callback
  // runs.
  world().prefs().setInt(keys::Rewarded, 1);
  askForReward();
  show(invalidCurrencyPanel, false);
}

void BuyFurniture::reward2() {
  world().prefs().setInt(keys::RewardedVideo, 1);
  askForReward();
}

void BuyFurniture::GiveReward() {
  if (!rewarding) return;
  // Cleared before paying, so a repeated callback stops at the check above until another ad is
  // requested.
  rewarding = false;
  payPendingRewardCoins(world());
}

}  // namespace heist
