/*
 * Drives an ad service through its signals, from the first consent answer to loading, showing and
 * rewarding. Awake claims the single slot and listens for the service's initialised signal, and
 * followConsent starts the service once an answer exists. SdkInitialized then hooks up each ad
 * format and asks for the first loads, after which loaded, failed and hidden signals keep the
 * stock going. The show methods for interstitials and rewarded ads return false when nothing is
 * ready. The pause between interstitials is kept in the world's AdSwitches, while its length and
 * growth live in this component's counters.
 */
#include "ads/ad_applovin_admob.h"

#include "ads/ad_switches.h"

#include <algorithm>
#include <functional>

#include "ads/ad_keys.h"
#include "ads/ad_overlay_canvas.h"
#include "analytics/fb_analytics.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_service.h"
#include "platform/sdk/remote_config_service.h"
#include "platform/sdk/sdk_settings.h"

namespace heist {

using engine::sdk::AdAnchor;
using engine::sdk::AdFormat;

// Returns a reference into the world's AdSwitches, so assigning to the result changes the switch
// for everyone who reads it in that world.
bool& AD_AppLovin_Admob::CanShowAd(engine::World& world) {
  return world.system<AdSwitches>().CanShowAd;
}

bool& AD_AppLovin_Admob::interBool(engine::World& world) {
  return world.system<AdSwitches>().interBool;
}

namespace {

// The six positions, in the order of both position enumerations.
constexpr AdAnchor kAnchors[] = {AdAnchor::TopCenter,  AdAnchor::TopLeft,
                                 AdAnchor::TopRight,   AdAnchor::BottomCenter,
                                 AdAnchor::BottomLeft, AdAnchor::BottomRight};

// Gives null for a number outside 0 to 5, which callers take as "leave the view where it is". The
// bound must match the length of kAnchors.
const AdAnchor* anchorFor(int position) {
  return position >= 0 && position < 6 ? &kAnchors[position] : nullptr;
}

}  // namespace

engine::sdk::AdService& AD_AppLovin_Admob::service() {
  return world().system<engine::sdk::AdService>();
}

// Takes a member function or a lambda on the controller, since std::invoke handles both, and drops
// whatever arguments the signal sends. The handler holds a Ref and does nothing once the
// controller is gone. The undo step keeps the signal by reference, so the signal must still exist
// when OnDestroy runs.
template <class Sig, class Fn>
void AD_AppLovin_Admob::subscribe(Sig& signal, Fn fn) {
  engine::Ref<AD_AppLovin_Admob> self(this);
  auto id = signal.add([self, fn](auto&&...) {
    if (AD_AppLovin_Admob* c = self.get()) std::invoke(fn, *c);
  });
  unsubscribe_.push_back([&signal, id] { signal.remove(id); });
}

float AD_AppLovin_Admob::RetryDelay(int attempt) {
  // The clamp keeps the shift in range and caps the wait: attempt 1 gives 2 s, attempt 3 gives 8
  // s, and attempts 6 and 60 both give 64 s.
  return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

void AD_AppLovin_Admob::fillFromSettings() {
  const engine::Settings& s = world().settings();
  auto fill = [&](std::string& field, const char* name) {
    // A value set in the scene wins; the setting fills only an empty field.
    if (field.empty()) field = engine::sdk::settingString(s, name, "");
  };
  fill(AppLovinSdkKey, "ads.sdk-key");
  fill(AppLovinAppOpenID, "ads.unit.app-open");
  fill(AppLovinInterstitialID, "ads.unit.interstitial");
  fill(AppLovinRewardedID, "ads.unit.rewarded");
  fill(AppLovinBannerID, "ads.unit.banner");
  fill(AppLovinMREC_ID, "ads.unit.mrec");
  fill(AdmobOpenAppID, "ads.admob.open-app");
  fill(AdmobInterstitialID, "ads.admob.interstitial");
  fill(AdmobRewardedID, "ads.admob.rewarded");
  fill(AdmobBannerID, "ads.admob.banner");
  fill(AdmobMRECID, "ads.admob.mrec");
}

void AD_AppLovin_Admob::Awake() {
  // A later controller leaves before it subscribes or touches the service, so the first one's
  // state stays as it was.
  if (Singleton && Singleton.get() != this) {
    world().destroy(this);
    return;
  }
  Singleton = this;
  world().dontDestroyOnLoad(&gameObject());
  fillFromSettings();
  AdOverlayCanvas::ensure(world());  // what the service shows, drawn in the window

  // Must come before followConsent below, which may start the service; the signal is what sets off
  // all loading.
  subscribe(service().initialized, &AD_AppLovin_Admob::SdkInitialized);
  // Keeps the configured pause length, because counterValue itself is counted down during a pause.
  tempCount = counterValue;
  followConsent();  // a player who answered before starts the service at once
}

// Nothing loads before the player has answered the privacy notice; a Decline asks the
// service for non-personalised ads, and a later change of the answer follows within a frame.
void AD_AppLovin_Admob::followConsent() {
  ConsentAnswer now = ConsentAnswer::None;
  // Update calls this every frame, so it goes on only when the answer has changed to a real one.
  if (!consent_.changed(world(), now) || now == ConsentAnswer::None) return;
  engine::sdk::AdService& ads = service();
  // Consent is passed on before initialize, and again on each later change; the sdkStarted_ test
  // below keeps the key and the start to one time.
  ads.setHasUserConsent(now == ConsentAnswer::Accepted);
  if (sdkStarted_) return;
  sdkStarted_ = true;
  ads.setSdkKey(AppLovinSdkKey);
  ads.initialize();
}

void AD_AppLovin_Admob::Start() {
  if (!autoToggle) return;
  // The toggle is whatever component on that object offers an "isOn" field; Auto follows it.
  for (auto& c : autoToggle->components()) {
    engine::Value v;
    std::string error;
    // The first component with a boolean isOn is taken; one without type information is skipped,
    // as its fields cannot be looked up.
    if (c->typeInfo() && world().registry().getField(*c, "isOn", v, error) && v.is<bool>()) {
      toggle_ = c.get();
      break;
    }
  }
}

void AD_AppLovin_Admob::readToggle() {
  engine::Component* c = toggle_.get();
  if (!c) return;
  engine::Value v;
  std::string error;
  if (!world().registry().getField(*c, "isOn", v, error) || !v.is<bool>()) return;
  const bool on = *v.as<bool>();
  // The first reading is always applied, even if it equals lastToggle_'s starting value, so Auto
  // matches the toggle from then on.
  if (!toggleSeen_ || on != lastToggle_) {
    toggleSeen_ = true;
    lastToggle_ = on;
    Change(on);
  }
}

void AD_AppLovin_Admob::Update() {
  followConsent();
  readToggle();
}

void AD_AppLovin_Admob::OnDestroy() {
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  // A duplicate that removed itself in Awake also ends here, and must not empty the slot held by
  // the live controller.
  if (Singleton.get() == this) Singleton.reset();
}

void AD_AppLovin_Admob::SdkInitialized() {
  engine::sdk::AdService& ads = service();
  // Handlers are attached before the load is requested, so its result cannot be missed.
  subscribe(ads.callbacks(AdFormat::AppOpen).loaded, &AD_AppLovin_Admob::AppOpenLoaded);
  // A failed app-open display is simply dropped: the app-open ad is tried once per run.
  subscribe(ads.callbacks(AdFormat::AppOpen).displayFailed, [](AD_AppLovin_Admob&) {});
  ads.load(AdFormat::AppOpen, AppLovinAppOpenID);
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeMRecAds();
}

// The app-open ad comes up only while the remote switch is known to be on (from the cache
// taken up at start, or a fetch of this run) and the player has not paid ads off.
void AD_AppLovin_Admob::AppOpenLoaded() {
  engine::sdk::AdService& ads = service();
  auto* remote = world().findSystem<engine::sdk::RemoteConfigService>();
  const bool switchKnown = remote && remote->configKnown();
  // For the removeAds key only its presence counts, whatever value is stored.
  if (CanShowAd(world()) && Auto && switchKnown && !world().prefs().hasKey(keys::removeAds) &&
      ads.isReady(AdFormat::AppOpen, AppLovinAppOpenID)) {
    ads.show(AdFormat::AppOpen, AppLovinAppOpenID);
    if (FBAnalytics* fb = FBAnalytics::Instance.get()) fb->FirstOpen();
  }
}

void AD_AppLovin_Admob::InitializeInterstitialAds() {
  auto& cb = service().callbacks(AdFormat::Interstitial);
  subscribe(cb.loaded, [](AD_AppLovin_Admob& c) {
    c.AppLovinInterstitialRetryAttempt = 0;
    c.InterstitialLoaded.invoke(c.world());
  });
  subscribe(cb.loadFailed, [](AD_AppLovin_Admob& c) {
    // Counted before the delay is worked out, so the first failure waits 2 s and the second 4 s. A
    // successful load sets the count back to 0.
    ++c.AppLovinInterstitialRetryAttempt;
    c.invoke("LoadInterstitial", RetryDelay(c.AppLovinInterstitialRetryAttempt));
  });
  // An ad is used up once shown, so closing it, or failing to display it, requests the next one.
  subscribe(cb.hidden, &AD_AppLovin_Admob::LoadInterstitial);
  subscribe(cb.displayFailed, &AD_AppLovin_Admob::LoadInterstitial);
  LoadInterstitial();
}

void AD_AppLovin_Admob::InitializeRewardedAds() {
  auto& cb = service().callbacks(AdFormat::Rewarded);
  subscribe(cb.loaded, [](AD_AppLovin_Admob& c) {
    c.AppLovinRewardedRetryAttempt = 0;
    c.RewardedLoaded.invoke(c.world());
  });
  subscribe(cb.loadFailed, [](AD_AppLovin_Admob& c) {
    ++c.AppLovinRewardedRetryAttempt;
    c.invoke("LoadRewarded", RetryDelay(c.AppLovinRewardedRetryAttempt));
  });
  subscribe(cb.hidden, &AD_AppLovin_Admob::LoadRewarded);
  subscribe(cb.displayFailed, &AD_AppLovin_Admob::LoadRewarded);
  subscribe(cb.rewardReceived, &AD_AppLovin_Admob::GiveReward);
  LoadRewarded();
}

// Banner and MREC load failures are not retried; a collapsed view loads again.
void AD_AppLovin_Admob::InitializeBannerAds() {
  auto& cb = service().callbacks(AdFormat::Banner);
  subscribe(cb.loaded, [](AD_AppLovin_Admob& c) { c.BannerLoaded.invoke(c.world()); });
  subscribe(cb.collapsed, [](AD_AppLovin_Admob& c) {
    c.service().loadView(AdFormat::Banner, c.AppLovinBannerID);
  });
  service().loadView(AdFormat::Banner, AppLovinBannerID);
}

void AD_AppLovin_Admob::InitializeMRecAds() {
  auto& cb = service().callbacks(AdFormat::Mrec);
  subscribe(cb.loaded, [](AD_AppLovin_Admob& c) { c.MRECLoaded.invoke(c.world()); });
  subscribe(cb.collapsed,
            [](AD_AppLovin_Admob& c) { c.service().loadView(AdFormat::Mrec, c.AppLovinMREC_ID); });
  service().loadView(AdFormat::Mrec, AppLovinMREC_ID);
}

void AD_AppLovin_Admob::LoadInterstitial() {
  service().load(AdFormat::Interstitial, AppLovinInterstitialID);
}

void AD_AppLovin_Admob::LoadRewarded() {
  service().load(AdFormat::Rewarded, AppLovinRewardedID);
}

// Tests readiness only; callers that must respect the pause read interBool themselves. A
// successful show starts the countdown and clears interBool until Countdown ends.
bool AD_AppLovin_Admob::ShowAppLovinInterstitial() {
  engine::sdk::AdService& ads = service();
  if (!ads.isReady(AdFormat::Interstitial, AppLovinInterstitialID)) return false;
  ads.show(AdFormat::Interstitial, AppLovinInterstitialID);
  startRoutine(Countdown());
  interBool(world()) = false;
  return true;
}

bool AD_AppLovin_Admob::RewardedReady() {
  return service().isReady(AdFormat::Rewarded, AppLovinRewardedID);
}

bool AD_AppLovin_Admob::ShowAppLovinReward() {
  engine::sdk::AdService& ads = service();
  if (!ads.isReady(AdFormat::Rewarded, AppLovinRewardedID)) return false;
  ads.show(AdFormat::Rewarded, AppLovinRewardedID);
  return true;
}

void AD_AppLovin_Admob::ShowAppLovinBanner(AdManager::BannerPosition bannerPosition) {
  engine::sdk::AdService& ads = service();
  if (const AdAnchor* a = anchorFor(static_cast<int>(bannerPosition)))
    ads.createView(AdFormat::Banner, AppLovinBannerID, *a);
  ads.showView(AdFormat::Banner, AppLovinBannerID);
}

void AD_AppLovin_Admob::ShowAppLovinAdaptiveBanner(
    AdManager::AdaptiveBannerPosition adaptiveBannerPosition) {
  engine::sdk::AdService& ads = service();
  // Any other position creates no view, and the calls below act on the banner under this ID as it
  // stands.
  if (adaptiveBannerPosition == AdManager::AdaptiveBannerPosition::Top)
    ads.createView(AdFormat::Banner, AppLovinBannerID, AdAnchor::TopCenter);
  else if (adaptiveBannerPosition == AdManager::AdaptiveBannerPosition::Bottom)
    ads.createView(AdFormat::Banner, AppLovinBannerID, AdAnchor::BottomCenter);
  ads.setViewExtraParameter(AdFormat::Banner, AppLovinBannerID, "adaptive_banner", "true");
  ads.showView(AdFormat::Banner, AppLovinBannerID);
}

void AD_AppLovin_Admob::HideAppLovinBanner() {
  // The banner view is destroyed, while HideAppLovinMREC only hides its view.
  service().destroyView(AdFormat::Banner, AppLovinBannerID);
}

void AD_AppLovin_Admob::ShowAppLovinMREC(AdManager::MRECPosition mRECPosition) {
  engine::sdk::AdService& ads = service();
  if (const AdAnchor* a = anchorFor(static_cast<int>(mRECPosition)))
    ads.createView(AdFormat::Mrec, AppLovinMREC_ID, *a);
  ads.showView(AdFormat::Mrec, AppLovinMREC_ID);
}

void AD_AppLovin_Admob::HideAppLovinMREC() {
  service().hideView(AdFormat::Mrec, AppLovinMREC_ID);
}

void AD_AppLovin_Admob::SwitchedOff() {
  HideAppLovinBanner();
  HideAppLovinMREC();
}

// Replaces whatever was registered, so one callback at most is left; an empty one leaves none. The
// callback stays after a reward until the next SetReward.
void AD_AppLovin_Admob::SetReward(std::function<void()> callback) {
  RewardEvent.removeAllListeners();
  RewardEvent.calls.clear();
  if (callback) RewardEvent.addListener(std::move(callback));
}

void AD_AppLovin_Admob::GiveReward() {
  if (!CanReward) return;  // a second report within 0.1 s
  RewardEvent.invoke(world());
  CanReward = false;
  // EnableReward is called by name, so renaming that method means changing this string too.
  // Reports arriving in between are dropped, not queued.
  invoke("EnableReward", 0.1f);
}

// Waits one second up front and one after each decrement, so a tempCount of 30 holds interstitials
// back for about 31 s.
engine::Routine AD_AppLovin_Admob::Countdown() {
  counterValue = tempCount;
  co_await engine::WaitForSeconds{1};
  while (counterValue > 0) {
    --counterValue;
    co_await engine::WaitForSeconds{1};
  }
  counterValue = tempCount;
  // The pause ends; interstitials come back only while the remote switch allows ads.
  interBool(world()) = CanShowAd(world());
  // Every fifth pause in a row makes the later ones 5 s longer.
  if (increamentCounter++ == 4) {
    tempCount += 5;
    increamentCounter = 0;
  }
}

}  // namespace heist
