/*
 * Passes each control on to AdManager. Once removeAds is present, new interstitials, banners and
 * MRECs are held back, while rewarded and hide requests still go through. A granted reward returns
 * through the callback to Reward, which counts it on the panel and in the settings store.
 */
#include "ads/ads_demo_panel.h"

#include "ads/ad_keys.h"
#include "ads/ad_manager.h"
#include "platform/engine/saturating_sum.h"
#include "platform/engine/world.h"

namespace heist {

namespace {
// Only the key's presence counts, so a stored 0 also removes ads.
bool adsRemoved(engine::World& w) {
  return w.prefs().hasKey(keys::removeAds);
}
}  // namespace

void AdsDemoPanel::ShowInterstitial() {
  if (!adsRemoved(world())) AdManager::ShowAppLovinInstertitial();
}

void AdsDemoPanel::RequestReward() {
  // The reward can arrive after the panel is gone; the Ref then yields null and nothing is
  // counted.
  engine::Ref<AdsDemoPanel> self(this);
  AdManager::ShowAppLovinRewarded([self] {
    if (AdsDemoPanel* p = self.get()) p->Reward();
  });
}

void AdsDemoPanel::Reward() {
  ++rewardsPaid;
  auto& prefs = world().prefs();
  prefs.setInt(keys::AdsDemoRewards,
               engine::saturatingAdd(prefs.getInt(keys::AdsDemoRewards, 0), 1));
}

void AdsDemoPanel::ShowBanner() {
  if (!adsRemoved(world()))
    AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
}

void AdsDemoPanel::HideBanner() {
  AdManager::HideApplovinBanner();
}

void AdsDemoPanel::ShowMREC() {
  if (!adsRemoved(world())) AdManager::ShowApplovinMREC(AdManager::MRECPosition::BottomRight);
}

void AdsDemoPanel::HideMREC() {
  AdManager::HideApplovinMREC();
}

}  // namespace heist
