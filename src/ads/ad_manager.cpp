/*
 * Turns static calls from the screens into calls on the live controller, looked up afresh each
 * time through Singleton. The show calls first try to attach the analytics listeners, then test
 * the gates that apply to them, and the controller itself checks whether an ad is loaded. Rewards
 * are handed over before the gates are tested, and the hide calls pass no gate at all.
 */
#include "ads/ad_manager.h"

#include "ads/ad_applovin_admob.h"
#include "analytics/fb_analytics.h"
#include "platform/engine/world.h"

namespace heist {

// Shared by the whole run, not kept per controller.
bool AdManager::IsListenerAdded = false;

namespace {
AD_AppLovin_Admob* controller() {
  return AD_AppLovin_Admob::Singleton.get();
}
}  // namespace

void AdManager::CheckAddListeners() {
  if (IsListenerAdded) return;
  AD_AppLovin_Admob* c = controller();
  if (!c) return;  // the next call tries again
  // The listeners take no arguments, so each keeps the world pointer that its analytics call
  // needs.
  engine::World* w = &c->world();
  c->InterstitialLoaded.addListener([w] { FBAnalytics::InterstialAdImpression(*w); });
  c->RewardedLoaded.addListener([w] { FBAnalytics::RewardedAdImpression(*w); });
  c->BannerLoaded.addListener([w] { FBAnalytics::BannerAdImpression(*w); });
  c->MRECLoaded.addListener([w] { FBAnalytics::MRECAdImpression(*w); });
  // Set only after all four are attached; an early return for want of a controller leaves it
  // false.
  IsListenerAdded = true;
}

// Looks at the ad switch and Auto but not at the pause, though an interstitial shown this way
// starts one too.
void AdManager::ShowInterstitial() {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (c && AD_AppLovin_Admob::CanShowAd && c->Auto) c->ShowAppLovinInterstitial();
}

void AdManager::ShowRewarded(RewardFunction reward) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (!c) return;
  c->SetReward(std::move(reward));  // stored even when nothing is shown
  if (AD_AppLovin_Admob::CanShowAd && c->Auto) c->ShowAppLovinReward();
}

void AdManager::ShowAppLovinInstertitial() {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  // interBool alone decides here; it already took in CanShowAd when the last pause ended.
  if (c && AD_AppLovin_Admob::interBool) c->ShowAppLovinInterstitial();
}

// Leaves Auto out, just as ShowAppLovinRewarded does, so that the two agree.
bool AdManager::RewardedAdAvailable() {
  AD_AppLovin_Admob* c = controller();
  return c && AD_AppLovin_Admob::CanShowAd && c->RewardedReady();
}

void AdManager::ShowAppLovinRewarded(RewardFunction reward) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (!c) return;
  c->SetReward(std::move(reward));
  if (AD_AppLovin_Admob::CanShowAd) c->ShowAppLovinReward();
}

void AdManager::ShowApplovinBanner(BannerPosition bannerPosition) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (c && AD_AppLovin_Admob::CanShowAd) c->ShowAppLovinBanner(bannerPosition);
}

void AdManager::ShowApplovinAdaptiveBanner(AdaptiveBannerPosition adaptiveBannerPosition) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (c && AD_AppLovin_Admob::CanShowAd) c->ShowAppLovinAdaptiveBanner(adaptiveBannerPosition);
}

// Not gated by CanShowAd, so a banner can still be taken down after ads are switched off.
void AdManager::HideApplovinBanner() {
  if (AD_AppLovin_Admob* c = controller()) c->HideAppLovinBanner();
}

void AdManager::ShowApplovinMREC(MRECPosition mRECPosition) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (c && AD_AppLovin_Admob::CanShowAd) c->ShowAppLovinMREC(mRECPosition);
}

void AdManager::HideApplovinMREC() {
  if (AD_AppLovin_Admob* c = controller()) c->HideAppLovinMREC();
}

void AdManager::ShowAdmobInstertitial() {
  CheckAddListeners();
}

void AdManager::ShowAdmobRewarded(RewardFunction reward) {
  CheckAddListeners();
  // Replaces the controller's single stored reward, including one set through the other rewarded
  // calls.
  if (AD_AppLovin_Admob* c = controller()) c->SetReward(std::move(reward));
}

void AdManager::ShowAdmobBanner(BannerPosition /*bannerPosition*/) {
  CheckAddListeners();
}

void AdManager::ShowAdmobAdaptiveBanner(AdaptiveBannerPosition /*adaptiveBannerPosition*/) {
  CheckAddListeners();
}

void AdManager::HideAdmobBanner() {}

void AdManager::ShowAdmobMREC(MRECPosition /*mRECPosition*/) {
  CheckAddListeners();
}

void AdManager::HideAdmobMREC() {}

}  // namespace heist
