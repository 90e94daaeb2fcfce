// The one component that talks to the ad mediation service: it initialises it, keeps one
// interstitial and one rewarded ad loaded (retrying after 2, 4, 8 … 64 s), shows the app-open
// ad once it loads, places banners and MRECs, turns the service's reward report into the
// game's reward callback (at most once per 0.1 s), and holds the pause between
// interstitials. The service starts only once the player has answered the privacy notice
// (non-personalised ads after a Decline). One live controller for the whole run; later ones
// remove themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "analytics/consent.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
namespace sdk {
class AdService;
}
}  // namespace engine

namespace heist {

class AD_AppLovin_Admob : public engine::Component {
 public:
  HEIST_FIELDS(AD_AppLovin_Admob);
  static inline engine::InstanceSlot<AD_AppLovin_Admob> Singleton;
  // The world's ad switches (ads/ad_switches.h).
  static bool& CanShowAd(engine::World& world);
  static bool& interBool(engine::World& world);

  // Left empty in a scene, these come from the program settings at creation.
  HEIST_FIELD(std::string, AppLovinSdkKey);
  HEIST_FIELD(std::string, AppLovinAppOpenID);
  HEIST_FIELD(std::string, AppLovinInterstitialID);
  HEIST_FIELD(std::string, AppLovinRewardedID);
  HEIST_FIELD(std::string, AppLovinBannerID);
  HEIST_FIELD(std::string, AppLovinMREC_ID);
  HEIST_FIELD(int, counterValue) = 0;       // the pause length; counts down during a pause
  HEIST_FIELD(int, increamentCounter) = 0;  // pauses since the pause last grew
  HEIST_FIELD(engine::Ref<engine::GameObject>, autoToggle);

  HEIST_FIELD(bool, Auto) = true;
  HEIST_FIELD(int, tempCount) = 0;
  HEIST_FIELD(engine::Event, RewardEvent);
  HEIST_FIELD(bool, CanReward) = true;
  HEIST_FIELD(int, AppLovinInterstitialRetryAttempt) = 0;
  HEIST_FIELD(int, AppLovinRewardedRetryAttempt) = 0;
  HEIST_FIELD(engine::Event, InterstitialLoaded);
  HEIST_FIELD(engine::Event, RewardedLoaded);
  HEIST_FIELD(engine::Event, BannerLoaded);
  HEIST_FIELD(engine::Event, MRECLoaded);

  // The second network's units; nothing reads them.
  HEIST_FIELD(std::string, AdmobOpenAppID);
  HEIST_FIELD(std::string, AdmobInterstitialID);
  HEIST_FIELD(std::string, AdmobRewardedID);
  HEIST_FIELD(std::string, AdmobBannerID);
  HEIST_FIELD(std::string, AdmobMRECID);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool ShowAppLovinInterstitial();
  bool ShowAppLovinReward();
  // A rewarded ad is loaded and would show now.
  bool RewardedReady();
  void ShowAppLovinBanner(AdManager::BannerPosition bannerPosition);
  void ShowAppLovinAdaptiveBanner(AdManager::AdaptiveBannerPosition adaptiveBannerPosition);
  void HideAppLovinBanner();
  void ShowAppLovinMREC(AdManager::MRECPosition mRECPosition);
  void HideAppLovinMREC();
  // The remote switch turned ads off: the banner and the MREC leave the screen.
  void SwitchedOff();
  void SetReward(std::function<void()> callback);
  void GiveReward();
  void EnableReward() { CanReward = true; }
  void Change(bool condition) { Auto = condition; }
  engine::Routine Countdown();

  // Scheduled by name after a failed load.
  void LoadInterstitial();
  void LoadRewarded();

  // Seconds before the retry after `attempt` failures in a row: 2, 4, … 64, then 64.
  static float RetryDelay(int attempt);

 private:
  engine::sdk::AdService& service();
  void fillFromSettings();
  void SdkInitialized();
  void AppOpenLoaded();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeMRecAds();
  // Subscribes `fn` (run only while this controller lives) and remembers how to undo it.
  template <class Sig, class Fn>
  void subscribe(Sig& signal, Fn fn);
  void readToggle();
  void followConsent();

  std::vector<std::function<void()>> unsubscribe_;
  engine::Ref<engine::Component> toggle_;
  bool toggleSeen_ = false;
  bool lastToggle_ = true;
  ConsentWatch consent_;
  bool sdkStarted_ = false;
};

}  // namespace heist
