/*
 * Show requests attach the analytics listeners if the controller's world has none yet, then look
 * the controller up, test the gate for that request and forward. Nothing is cached here: the
 * controller is fetched on every call, and the switches and listener flag live in its world. Hide
 * requests skip both the listeners and the gates, so an ad already on screen can still be taken
 * down after ads are switched off.
 */
#include "ads/ad_manager.h"

#include "ads/ad_applovin_admob.h"
#include "ads/ad_switches.h"
#include "analytics/fb_analytics.h"
#include "platform/engine/world.h"

namespace heist {

// Returns a reference into the world's AdSwitches, so the same call serves to test the flag and to
// set it.
bool& AdManager::IsListenerAdded(engine::World& world) {
  return world.system<AdSwitches>().IsListenerAdded;
}

namespace {
AD_AppLovin_Admob* controller() {
  return AD_AppLovin_Admob::Singleton.get();
}
}  // namespace

// The flag keeps a second request from adding the listeners again, which would report every later
// load twice.
void AdManager::CheckAddListeners() {
  AD_AppLovin_Admob* c = controller();
  if (!c) return;  // the next call tries again
  if (IsListenerAdded(c->world())) return;
  // The listeners hold the controller by reference, not its world: they report through the
  // controller's own world while it lives.
  engine::Ref<AD_AppLovin_Admob> self(c);
  // Builds one listener per report function. The Ref is resolved when the event fires, so an event
  // that arrives after the controller is gone reports nothing.
  auto report = [self](void (*impression)(engine::World&)) {
    return [self, impression] {
      if (AD_AppLovin_Admob* live = self.get()) impression(live->world());
    };
  };
  c->InterstitialLoaded.addListener(report(&FBAnalytics::InterstialAdImpression));
  c->RewardedLoaded.addListener(report(&FBAnalytics::RewardedAdImpression));
  c->BannerLoaded.addListener(report(&FBAnalytics::BannerAdImpression));
  c->MRECLoaded.addListener(report(&FBAnalytics::MRECAdImpression));
  IsListenerAdded(c->world()) = true;
}

// Needs both CanShowAd and the controller's Auto, and does not look at interBool, unlike
// ShowAppLovinInstertitial.
void AdManager::ShowInterstitial() {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (c && AD_AppLovin_Admob::CanShowAd(c->world()) && c->Auto) c->ShowAppLovinInterstitial();
}

void AdManager::ShowRewarded(RewardFunction reward) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (!c) return;
  c->SetReward(std::move(reward));  // stored even when nothing is shown
  if (AD_AppLovin_Admob::CanShowAd(c->world()) && c->Auto) c->ShowAppLovinReward();
}

// Tests interBool alone: neither CanShowAd nor Auto holds this request back here.
void AdManager::ShowAppLovinInstertitial() {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (c && AD_AppLovin_Admob::interBool(c->world())) c->ShowAppLovinInterstitial();
}

// A query with no side effects: it attaches no listeners, and a null controller ends the test
// before anything is read through it.
bool AdManager::RewardedAdAvailable() {
  AD_AppLovin_Admob* c = controller();
  return c && AD_AppLovin_Admob::CanShowAd(c->world()) && c->RewardedReady();
}

// Differs from ShowRewarded in ignoring Auto. The reward is handed over before the gate is tested,
// so a request that shows no ad still leaves it with the controller.
void AdManager::ShowAppLovinRewarded(RewardFunction reward) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (!c) return;
  c->SetReward(std::move(reward));
  if (AD_AppLovin_Admob::CanShowAd(c->world())) c->ShowAppLovinReward();
}

void AdManager::ShowApplovinBanner(BannerPosition bannerPosition) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (c && AD_AppLovin_Admob::CanShowAd(c->world())) c->ShowAppLovinBanner(bannerPosition);
}

void AdManager::ShowApplovinAdaptiveBanner(AdaptiveBannerPosition adaptiveBannerPosition) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (c && AD_AppLovin_Admob::CanShowAd(c->world()))
    c->ShowAppLovinAdaptiveBanner(adaptiveBannerPosition);
}

void AdManager::HideApplovinBanner() {
  if (AD_AppLovin_Admob* c = controller()) c->HideAppLovinBanner();
}

void AdManager::ShowApplovinMREC(MRECPosition mRECPosition) {
  CheckAddListeners();
  AD_AppLovin_Admob* c = controller();
  if (c && AD_AppLovin_Admob::CanShowAd(c->world())) c->ShowAppLovinMREC(mRECPosition);
}

void AdManager::HideApplovinMREC() {
  if (AD_AppLovin_Admob* c = controller()) c->HideAppLovinMREC();
}

void AdManager::ShowAdmobInstertitial() {
  CheckAddListeners();
}

void AdManager::ShowAdmobRewarded(RewardFunction reward) {
  CheckAddListeners();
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
