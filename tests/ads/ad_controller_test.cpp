/*
 * Runs the ad controller against a simulated ad service and checks what it loads, shows, pays out
 * and waits for. Tests set stored answers, switches and fill first, then create the controller,
 * step the world with frames, seconds or runUntil, and read the outcome from the service and the
 * controller's own fields. Those that need ads ready begin with started(), which also gets the
 * app-open ad off the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/ads_world.h"

namespace heist {
namespace {

using engine::sdk::AdAnchor;
using engine::sdk::AdFormat;
using engine::sdk::AdService;
using Presence = engine::sdk::AdService::Presence;

class ControllerTest : public fixture::AdsTest {
 protected:
  // A started controller with the app-open ad dismissed and both full-screen ads loaded.
  AD_AppLovin_Admob* started(int counterValue = 3) {
    // The configuration has to be known before the controller starts: without it the app-open ad
    // is never shown, and the first wait below would run out.
    knowSwitch();
    AD_AppLovin_Admob* c = makeController(counterValue);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this helper
    // returns a pointer.
    EXPECT_TRUE(runUntil([&] { return ads().shownFullScreen().has_value(); }, 1));
    closeShown();
    EXPECT_TRUE(runUntil([&] { return interstitialReady() && rewardedReady(); }, 1));
    return c;
  }
  bool interstitialReady() { return ads().isReady(AdFormat::Interstitial, "heist-interstitial"); }
  bool rewardedReady() { return ads().isReady(AdFormat::Rewarded, "heist-rewarded"); }
};

TEST_F(ControllerTest, InitialisationLoadsEveryFormatOnceAndShowsTheAppOpenAd) {
  makeAnalytics();
  knowSwitch();
  AD_AppLovin_Admob* c = makeController();
  EXPECT_EQ(c->AppLovinSdkKey, "heist-local-sdk-key");  // taken from the settings
  EXPECT_EQ(c->AppLovinMREC_ID, "heist-mrec");
  EXPECT_EQ(c->AdmobBannerID, c->AdmobMRECID);
  w.seconds(0.5);
  // One request per format after half a second shows that starting up neither skips a format nor
  // asks for it twice.
  for (int i = 0; i < engine::sdk::kAdFormatCount; ++i)
    EXPECT_EQ(ads().loadRequests(static_cast<AdFormat>(i)), 1) << i;
  EXPECT_EQ(ads().presence(AdFormat::AppOpen), Presence::Shown);
  EXPECT_EQ(events("firebase first_open"), 1);
  EXPECT_TRUE(w->log().contains("FIREBASE EVENT: First Open"));
  EXPECT_EQ(c->tempCount, 3);
}

struct AppOpenCase {
  const char* name;
  bool canShowAd, autoOn, analytics;
  bool switchKnown;  // a cached configuration taken up at start
  bool removeAds;
  bool shown;
  int firstOpen;
};
class AppOpenTest : public ControllerTest, public ::testing::WithParamInterface<AppOpenCase> {};

// Each case sets its switches before the controller exists, then waits 30 s, long enough to show
// that a refused app-open ad is not tried again later.
TEST_P(AppOpenTest, AppOpenAdObeysTheSwitchesAndIsTriedOncePerRun) {
  const AppOpenCase& k = GetParam();
  if (k.analytics) makeAnalytics();
  if (k.switchKnown) knowSwitch();
  if (k.removeAds) w->prefs().setInt("removeAds", 1);
  AD_AppLovin_Admob::CanShowAd(w.world()) = k.canShowAd;
  w->beginBatch();
  // Auto is set in the same batch that adds the component, before any time passes.
  auto* c = w->createObject("Ads")->addComponent<AD_AppLovin_Admob>();
  c->Auto = k.autoOn;
  w->endBatch();
  w.seconds(30);
  // An empty optional equals no format, so this comparison is false when nothing is on screen.
  EXPECT_EQ(ads().shownFullScreen() == AdFormat::AppOpen, k.shown);
  // The event needs both the ad and the analytics object: "noAnalytics" shows the ad and still
  // counts 0.
  EXPECT_EQ(events("firebase first_open"), k.firstOpen);
  // The switches hold back the showing, not the loading: even "removeAds" makes its one request.
  EXPECT_EQ(ads().loadRequests(AdFormat::AppOpen), 1);
}

// Before any configuration is known the switch may still turn ads off, so the app-open ad
// (tried once a run) is not shown; a player who paid ads off never sees it.
INSTANTIATE_TEST_SUITE_P(
    Switches, AppOpenTest,
    ::testing::Values(AppOpenCase{"shown", true, true, true, true, false, true, 1},
                      AppOpenCase{"noAnalytics", true, true, false, true, false, true, 0},
                      AppOpenCase{"adsOff", false, true, true, true, false, false, 0},
                      AppOpenCase{"autoOff", true, false, true, true, false, false, 0},
                      AppOpenCase{"switchUnknown", true, true, true, false, false, false, 0},
                      AppOpenCase{"removeAds", true, true, true, true, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing loads before the player answers the privacy notice; a Decline asks for
// non-personalised ads, and a changed answer applies to the loads after it.
TEST_F(ControllerTest, TheServiceStartsOnlyAfterAnAnswerAndFollowsIt) {
  w->prefs().deleteAll();  // a first launch: no answer yet
  makeController();
  w.seconds(2);
  for (int i = 0; i < engine::sdk::kAdFormatCount; ++i)
    EXPECT_EQ(ads().loadRequests(static_cast<AdFormat>(i)), 0) << i;
  EXPECT_FALSE(ads().isInitialized());

  // 2 is the stored Decline and 1, further down, the consent. The running controller picks up
  // either without being created again.
  w->prefs().setInt("PrivacyPolicySet", 2);
  ASSERT_TRUE(runUntil([&] { return rewardedReady(); }, 1));
  EXPECT_FALSE(ads().hasUserConsent());
  AdManager::ShowAppLovinRewarded(nullptr);
  ASSERT_EQ(ads().shownFullScreen(), AdFormat::Rewarded);
  // The rewarded ad was shown last, so its overlay is the one at the back of the list.
  EXPECT_FALSE(ads().overlays({960, 480}).back().personalised);
  closeShown();

  w->prefs().setInt("PrivacyPolicySet", 1);
  // One frame is enough for the new answer to reach the service.
  w.frames(1);
  EXPECT_TRUE(ads().hasUserConsent());
  ASSERT_TRUE(runUntil([&] { return rewardedReady(); }, 1));  // loaded after the change
  AdManager::ShowAppLovinRewarded(nullptr);
  EXPECT_TRUE(ads().overlays({960, 480}).back().personalised);
  EXPECT_EQ(ads().loadRequests(AdFormat::AppOpen), 1);  // started once
}

class RetryTest : public ControllerTest, public ::testing::WithParamInterface<AdFormat> {};

// The same steps run for both full-screen formats; only the retry counter that is read and the
// ad's ID differ.
TEST_P(RetryTest, FailedLoadsRetryAfterGrowingDelaysAndSuccessResetsThem) {
  const AdFormat format = GetParam();
  auto attempt = [&](AD_AppLovin_Admob* c) {
    return format == AdFormat::Interstitial ? c->AppLovinInterstitialRetryAttempt
                                            : c->AppLovinRewardedRetryAttempt;
  };
  std::vector<double> failures;
  // The listener is added before the controller is made, so the very first failure is timed too.
  ads().callbacks(format).loadFailed.add([&](const std::string&) { failures.push_back(now()); });
  ads().setFill(format, 0);
  ads().setLatency(format, 0);  // failures come a frame after their load
  AD_AppLovin_Admob* c = makeController();
  // The first load and seven retries: 2, 4, 8, 16, 32, 64, then 64 s apart.
  ASSERT_TRUE(runUntil([&] { return failures.size() == 8; }, 200));
  // Eight failures leave seven gaps. They add up to 190 s, which fits the 200 s limit above.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.05) << i;
  EXPECT_EQ(attempt(c), 8);

  ads().setFill(format, 1);
  // The eighth failure has just set a 64 s wait, so the successful load can take that long to
  // come; 70 s leaves room for it.
  ASSERT_TRUE(runUntil([&] { return attempt(c) == 0; }, 70));
  // Shown and closed, the next load fails again: its retry waits 2 s, not 64.
  ads().setFill(format, 0);
  // The app-open ad has been up since the start and must go before another full-screen ad is
  // shown.
  closeShown();  // the app-open ad
  ads().show(format,
             format == AdFormat::Interstitial ? c->AppLovinInterstitialID : c->AppLovinRewardedID);
  w.frames(1);
  closeShown();
  failures.clear();
  // The load after closing fails first, the retry second. The counter restarted from 0, so the gap
  // is the first step, 2 s, and the count ends at 2.
  ASSERT_TRUE(runUntil([&] { return failures.size() == 2; }, 10));
  EXPECT_NEAR(failures[1] - failures[0], 2, 0.05);
  EXPECT_EQ(attempt(c), 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, RetryTest,
                         ::testing::Values(AdFormat::Interstitial, AdFormat::Rewarded));

// A pause lasts tempCount + 1 seconds, and every fifth one adds 5 to tempCount: from 3, five
// pauses of 4 s, then five of 9 s at 8, then one of 14 s at 13. The eleventh is the first of a new
// five, so increamentCounter ends at 1.
TEST_F(ControllerTest, InterstitialPauseGrowsEveryFifthPause) {
  AD_AppLovin_Admob* c = started(3);
  std::vector<double> pauses;
  for (int i = 0; i < 11; ++i) {
    ASSERT_TRUE(runUntil([&] { return interstitialReady(); }, 2)) << i;
    ASSERT_TRUE(c->ShowAppLovinInterstitial());
    // The pause counts from the showing, not the closing: interBool is already false while the ad
    // is up.
    const double shownAt = now();
    EXPECT_FALSE(AD_AppLovin_Admob::interBool(w.world()));
    closeShown();
    ASSERT_TRUE(runUntil([&] { return AD_AppLovin_Admob::interBool(w.world()); }, 20));
    pauses.push_back(now() - shownAt);
  }
  const double expected[] = {4, 4, 4, 4, 4, 9, 9, 9, 9, 9, 14};
  for (int i = 0; i < 11; ++i) EXPECT_NEAR(pauses[i], expected[i], 0.05) << "pause " << i + 1;
  EXPECT_EQ(c->tempCount, 13);
  EXPECT_EQ(c->increamentCounter, 1);
}

struct RewardGap {
  double gap;
  int paid;
};
class RewardGapTest : public ControllerTest, public ::testing::WithParamInterface<RewardGap> {};

// The gap between the two reports decides: 0.05 s falls inside the 0.1 s lock and pays once, 0.2 s
// falls outside and pays twice.
TEST_P(RewardGapTest, RewardReportsWithinATenthOfASecondPayOnce) {
  started();
  int paid = 0;
  AdManager::ShowAppLovinRewarded([&] { ++paid; });
  ASSERT_EQ(ads().presence(AdFormat::Rewarded), Presence::Shown);
  ads().rewardTwice(GetParam().gap);
  std::string why;
  ASSERT_TRUE(ads().watchShown(why));
  w.seconds(0.5);
  EXPECT_EQ(paid, GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Gaps, RewardGapTest,
                         ::testing::Values(RewardGap{0.05, 1}, RewardGap{0.2, 2}));

TEST_F(ControllerTest, SetRewardWithoutCallbackConsumesTheReward) {
  AD_AppLovin_Admob* c = started();
  int paid = 0;
  c->SetReward([&] { ++paid; });
  // Setting null removes the callback before it, so the first lambda never runs.
  c->SetReward(nullptr);
  EXPECT_EQ(c->RewardEvent.listenerCount(), 0u);
  // With nobody listening the reward still closes the gate, which is why the next GiveReward is
  // ignored as well.
  c->GiveReward();
  EXPECT_FALSE(c->CanReward);
  c->SetReward([&] { ++paid; });
  c->GiveReward();  // within the 0.1 s: ignored
  w.seconds(0.15);
  EXPECT_TRUE(c->CanReward);
  // The first of these two calls pays and shuts the gate on the second, so paid is 1.
  c->GiveReward();
  c->GiveReward();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(c->RewardEvent.listenerCount(), 1u);  // it stays after the call
}

TEST_F(ControllerTest, BannerAndMrecPlacements) {
  AD_AppLovin_Admob* c = started();
  const std::string banner = c->AppLovinBannerID, mrec = c->AppLovinMREC_ID;
  // Gives the rectangle of the first overlay of a format on a 960 by 480 screen, or nothing when
  // there is none. y grows upwards from the bottom edge.
  auto anchorOf = [&](AdFormat f) {
    auto o = ads().overlays({960, 480});
    for (auto& x : o)
      if (x.format == f) return std::optional<engine::sdk::AdRect>(x.rect);
    return std::optional<engine::sdk::AdRect>();
  };
  c->ShowAppLovinBanner(AdManager::BannerPosition::TopRight);
  w.seconds(0.2);
  ASSERT_TRUE(anchorOf(AdFormat::Banner));
  // A 320 wide banner against the right edge starts at 960 - 320 = 640.
  EXPECT_FLOAT_EQ(anchorOf(AdFormat::Banner)->x, 640);
  // A value outside the enumeration only shows the banner where it is.
  c->HideAppLovinBanner();
  c->ShowAppLovinBanner(AdManager::BannerPosition::BottomLeft);
  c->ShowAppLovinBanner(static_cast<AdManager::BannerPosition>(9));
  w.seconds(0.2);
  EXPECT_FLOAT_EQ(anchorOf(AdFormat::Banner)->x, 0);
  EXPECT_FLOAT_EQ(anchorOf(AdFormat::Banner)->y, 0);

  // Hiding destroys the banner; the adaptive banner then comes fresh at the top.
  const int loads = ads().loadRequests(AdFormat::Banner);
  // Unlike the MREC below, a hidden banner is gone from the service, so showing it again costs a
  // new load.
  c->HideAppLovinBanner();
  EXPECT_EQ(ads().presence(AdFormat::Banner), Presence::None);
  c->ShowAppLovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
  w.seconds(0.2);
  EXPECT_EQ(ads().loadRequests(AdFormat::Banner), loads + 1);
  EXPECT_EQ(ads().viewExtraParameter(AdFormat::Banner, banner, "adaptive_banner"), "true");
  // The adaptive banner is 50 high and spans the screen: 480 - 50 = 430.
  EXPECT_FLOAT_EQ(anchorOf(AdFormat::Banner)->y, 430);
  EXPECT_FLOAT_EQ(anchorOf(AdFormat::Banner)->w, 960);

  c->ShowAppLovinMREC(AdManager::MRECPosition::BottomRight);
  w.seconds(0.2);
  // The MREC is 300 wide: 960 - 300 = 660.
  EXPECT_FLOAT_EQ(anchorOf(AdFormat::Mrec)->x, 660);
  c->HideAppLovinMREC();  // hidden, not destroyed
  EXPECT_EQ(ads().presence(AdFormat::Mrec), Presence::Hidden);

  // A collapsed banner loads again.
  std::string why;
  // The click collapses the banner, which brings the second load since the count was taken.
  ASSERT_TRUE(ads().clickView(AdFormat::Banner, why)) << why;
  w.seconds(0.2);
  EXPECT_EQ(ads().loadRequests(AdFormat::Banner), loads + 2);
}

TEST_F(ControllerTest, DisplayFailureLoadsTheNextAdAndThePauseStillRuns) {
  // A counter of 0 makes the pause 1 s, so 1.1 s is enough to see it end.
  AD_AppLovin_Admob* c = started(0);
  const int loads = ads().loadRequests(AdFormat::Interstitial);
  ads().failNextDisplay(AdFormat::Interstitial);
  // The call reports true although the display fails: it says that the ad was asked for, not that
  // it was seen.
  EXPECT_TRUE(c->ShowAppLovinInterstitial());
  EXPECT_FALSE(AD_AppLovin_Admob::interBool(w.world()));
  w.seconds(1.1);
  EXPECT_TRUE(AD_AppLovin_Admob::interBool(w.world()));
  EXPECT_EQ(ads().loadRequests(AdFormat::Interstitial), loads + 1);
  EXPECT_TRUE(interstitialReady());
}

TEST_F(ControllerTest, OneControllerForTheRun) {
  AD_AppLovin_Admob* first = makeController();
  // The later controller gives way to the one that already holds Singleton, and it has left its
  // object after a frame.
  AD_AppLovin_Admob* second = makeController(3, "Ads2");
  w.frames(1);
  EXPECT_EQ(AD_AppLovin_Admob::Singleton.get(), first);
  EXPECT_EQ(w->findObjectsOfType<AD_AppLovin_Admob>().size(), 1u);
  EXPECT_NE(w->find("Ads2"), nullptr);  // only the component goes
  (void)second;
  EXPECT_TRUE(first->gameObject().scene()->persistent);
  w.seconds(0.5);
  // A single request shows that the second controller started no loads of its own.
  EXPECT_EQ(ads().loadRequests(AdFormat::Interstitial), 1);
}

}  // namespace
}  // namespace heist
