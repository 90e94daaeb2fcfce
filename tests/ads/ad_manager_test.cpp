/*
 * Calls the static ad facade the way game code would and judges each call by its traces: what the
 * ad service has on screen, how many listeners the controller's events hold, and which lines
 * reached the analytics log. Except for the first test, which has no controller, the tests start
 * from a shared helper that leaves both full-screen ads loaded and nothing shown, so an ad seen
 * later comes from the call under test. The gates are set after that helper has run: two are
 * per-world statics, and Auto is a field of the controller.
 */
#include "ads/ad_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "ads/ads_world.h"

namespace heist {
namespace {

using engine::sdk::AdFormat;
using Presence = engine::sdk::AdService::Presence;

class FacadeTest : public fixture::AdsTest {
 protected:
  // A live controller with both full-screen ads loaded and nothing on screen.
  AD_AppLovin_Admob* ready() {
    AD_AppLovin_Admob* c = makeController();
    // An ad comes up without a request once the controller is made. It has to be closed first, or
    // a test would find the screen taken and count this ad as its own.
    runUntil([&] { return ads().shownFullScreen().has_value(); }, 1);
    closeShown();
    runUntil(
        [&] {
          return ads().isReady(AdFormat::Interstitial, c->AppLovinInterstitialID) &&
                 ads().isReady(AdFormat::Rewarded, c->AppLovinRewardedID);
        },
        1);
    return c;
  }
};

TEST_F(FacadeTest, WithoutAControllerEveryOperationDoesNothing) {
  int paid = 0;
  AdManager::ShowInterstitial();
  AdManager::ShowRewarded([&] { ++paid; });
  AdManager::ShowAppLovinInstertitial();
  AdManager::ShowAppLovinRewarded([&] { ++paid; });
  AdManager::ShowApplovinBanner(AdManager::BannerPosition::Top);
  AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
  AdManager::ShowApplovinMREC(AdManager::MRECPosition::BottomRight);
  AdManager::HideApplovinBanner();
  AdManager::HideApplovinMREC();
  AdManager::ShowAdmobRewarded([&] { ++paid; });
  // The wait gives a delayed reward or request time to show itself before the counters are read.
  w.seconds(1);
  EXPECT_FALSE(AdManager::IsListenerAdded(w.world()));
  // After all these calls the world still has no ad service, so the facade did not bring one up by
  // itself.
  EXPECT_EQ(w->findSystem<engine::sdk::AdService>(), nullptr);
  EXPECT_EQ(paid, 0);
}

struct GateCase {
  const char* name;
  std::function<void()> call;
  bool canShowAd, interBool, autoOn;
  bool shown;
};

class GateTest : public FacadeTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, InterstitialGates) {
  const GateCase& k = GetParam();
  AD_AppLovin_Admob* c = ready();
  // Both statics return references, so the assignment changes the gate for this world.
  AD_AppLovin_Admob::CanShowAd(w.world()) = k.canShowAd;
  AD_AppLovin_Admob::interBool(w.world()) = k.interBool;
  c->Auto = k.autoOn;
  k.call();
  // Comparing with Shown first gives a bool, so one line checks both the rows that expect an ad
  // and those that expect none.
  EXPECT_EQ(ads().presence(AdFormat::Interstitial) == Presence::Shown, k.shown);
}

const auto kGameCall = [] { AdManager::ShowAppLovinInstertitial(); };
const auto kTestCall = [] { AdManager::ShowInterstitial(); };

INSTANTIATE_TEST_SUITE_P(
    Facade, GateTest,
    ::testing::Values(
        // The game's request obeys only the interstitial pause.
        GateCase{"game open", kGameCall, true, true, true, true},
        GateCase{"game ads off", kGameCall, false, true, false, true},
        GateCase{"game paused", kGameCall, true, false, true, false},
        // The test screen's request obeys the ad switch and Auto, not the pause.
        GateCase{"test open", kTestCall, true, true, true, true},
        GateCase{"test paused", kTestCall, true, false, true, true},
        GateCase{"test ads off", kTestCall, false, true, true, false},
        GateCase{"test auto off", kTestCall, true, true, false, false}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "game ads off"
      // becomes "game_ads_off".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(FacadeTest, RewardedRequestWhileAdsAreOffStoresTheCallbackAndNeverCallsIt) {
  AD_AppLovin_Admob* c = ready();
  AD_AppLovin_Admob::CanShowAd(w.world()) = false;
  int first = 0, second = 0;
  AdManager::ShowAppLovinRewarded([&] { ++first; });
  // The callback is attached before the gate has its say: one listener is held although no ad came
  // up.
  EXPECT_EQ(c->RewardEvent.listenerCount(), 1u);
  EXPECT_EQ(ads().presence(AdFormat::Rewarded), Presence::None);
  AdManager::ShowRewarded([&] { ++second; });  // replaces it
  EXPECT_EQ(c->RewardEvent.listenerCount(), 1u);
  w.seconds(10);
  EXPECT_EQ(first + second, 0);

  // A reward reported later pays the stored (second) callback only.
  AD_AppLovin_Admob::CanShowAd(w.world()) = true;
  // The reward is reported directly, with no ad on screen, so only the stored listener decides who
  // is paid.
  c->GiveReward();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(FacadeTest, ListenersAreAttachedOnceAndNotByHideCalls) {
  AD_AppLovin_Admob* c = ready();
  AdManager::HideApplovinBanner();
  AdManager::HideApplovinMREC();
  AdManager::HideAdmobBanner();
  EXPECT_FALSE(AdManager::IsListenerAdded(w.world()));
  // Fifteen show calls of three kinds still leave one listener on each event; a second attachment
  // would send every impression twice.
  for (int i = 0; i < 5; ++i) {
    AdManager::ShowAppLovinInstertitial();
    AdManager::ShowApplovinMREC(AdManager::MRECPosition::Top);
    AdManager::ShowAdmobInstertitial();
  }
  EXPECT_TRUE(AdManager::IsListenerAdded(w.world()));
  for (engine::Event* e :
       {&c->InterstitialLoaded, &c->RewardedLoaded, &c->BannerLoaded, &c->MRECLoaded})
    EXPECT_EQ(e->listenerCount(), 1u);
}

TEST_F(FacadeTest, EveryLoadSendsItsImpressionEventWithoutAnAnalyticsComponent) {
  AD_AppLovin_Admob* c = ready();
  AdManager::HideApplovinMREC();  // attaches nothing
  AdManager::ShowApplovinMREC(AdManager::MRECPosition::Top);
  // Each closed ad is followed by a fresh load, which takes 0.1 s here, so 0.3 s is enough for it
  // to finish. Five rounds give five loads after the listeners were attached, hence five events.
  for (int i = 0; i < 5; ++i) {
    c->LoadInterstitial();  // a ready ad reloaded answers nothing; these come from shows
    ASSERT_TRUE(c->ShowAppLovinInterstitial());
    closeShown();
    w.seconds(0.3);
  }
  EXPECT_EQ(events("firebase interstitial_ad_impression"), 5);
  EXPECT_EQ(events("firebase mrec_ad_impression"), 0);  // loaded before the listeners
  EXPECT_EQ(FBAnalytics::Instance.get(), nullptr);
}

TEST_F(FacadeTest, BannerRequestsObeyTheAdSwitch) {
  ready();
  AD_AppLovin_Admob::CanShowAd(w.world()) = false;
  AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
  AdManager::ShowApplovinMREC(AdManager::MRECPosition::BottomRight);
  // Only Shown is ruled out, because a view may exist off screen while the switch is off.
  EXPECT_NE(ads().presence(AdFormat::Banner), Presence::Shown);
  EXPECT_NE(ads().presence(AdFormat::Mrec), Presence::Shown);
  AD_AppLovin_Admob::CanShowAd(w.world()) = true;
  AdManager::ShowApplovinBanner(AdManager::BannerPosition::Bottom);
  AdManager::ShowApplovinMREC(AdManager::MRECPosition::BottomRight);
  EXPECT_EQ(ads().presence(AdFormat::Banner), Presence::Shown);
  EXPECT_EQ(ads().presence(AdFormat::Mrec), Presence::Shown);
  AdManager::HideApplovinBanner();
  EXPECT_EQ(ads().presence(AdFormat::Banner), Presence::None);
}

}  // namespace
}  // namespace heist
