/*
 * Runs the RemoteCheck component against the SDK world's remote configuration and checks what it
 * leaves in the two advertising switches, CanShowAd and interBool. A test first arranges what the
 * service will do (a served value, a source file, a cache, a forced failure or silence), then adds
 * the component and lets frames pass, because the routine works across frames. Later fetches are
 * made straight on the service, and the switches have to follow those too.
 */
#include "ads/remote_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "ads/ads_world.h"
#include "platform/sdk/anonymous_auth_service.h"
#include "platform/sdk/remote_config_service.h"

namespace heist {
namespace {

using engine::sdk::RemoteConfigService;

class RemoteCheckTest : public fixture::AdsTest {
 protected:
  // The temporary stream is destroyed at the end of its statement, so the text is flushed and the
  // file closed before the setting names it.
  void writeSource(const std::string& text) {
    std::ofstream(w.dir() / "remote.json") << text;
    w.set("remote.source=" + (w.dir() / "remote.json").string());
  }
  // The result is what fetchConfigs returned before the frames ran, so true alone does not show
  // that the values were applied; the two frames give the answer time to reach the switches.
  bool fetchNow() {
    std::string error;
    const bool ok = remote().fetchConfigs({}, {}, error);
    w.frames(2);
    return ok;
  }
  // Call this after the service is set up. The object's name matters: the looping tests find it by
  // "Remote" to remove it between cases.
  void start() {
    w->createObject("Remote")->addComponent<RemoteCheck>();
    w.frames(6);
  }
};

struct GenerateCase {
  const char* name;
  const char* source;            // a configuration file, or none for the built-in one
  std::optional<bool> generate;  // what `remote set` serves on top
  bool expected;
};
// The fixture is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class GenerateTest : public RemoteCheckTest, public ::testing::WithParamInterface<GenerateCase> {};

TEST_P(GenerateTest, FetchCopiesGenerateIntoBothSwitches) {
  if (GetParam().source) writeSource(GetParam().source);
  if (GetParam().generate) remote().setRemoteValue("Generate", *GetParam().generate);
  // Both switches start at the opposite of the expected value, so the test passes only if the
  // routine writes each of them. For "absent" they start true and must end false.
  AD_AppLovin_Admob::CanShowAd(w.world()) = !GetParam().expected;
  AD_AppLovin_Admob::interBool(w.world()) = !GetParam().expected;
  start();
  EXPECT_EQ(AD_AppLovin_Admob::CanShowAd(w.world()), GetParam().expected);
  EXPECT_EQ(AD_AppLovin_Admob::interBool(w.world()), GetParam().expected);
  EXPECT_TRUE(w->system<engine::sdk::AnonymousAuthService>().isSignedIn());
}

// The last two cases differ only in the source: the built-in configuration turns ads on, while
// "{}" has no Generate and a missing key reads as off. GoogleTest allows only letters, digits and
// underscores in these names.
INSTANTIATE_TEST_SUITE_P(Remote, GenerateTest,
                         ::testing::Values(GenerateCase{"on", nullptr, true, true},
                                           GenerateCase{"off", nullptr, false, false},
                                           GenerateCase{"builtIn", nullptr, std::nullopt, true},
                                           GenerateCase{"absent", "{}", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteCheckTest, AFailedStepEndsTheRoutineAndAdsStayOn) {
  struct Case {
    const char* name;
    std::function<void()> force;
  };
  const Case cases[] = {
      {"init", [&] { remote().forceFailure(RemoteConfigService::Step::Init, true); }},
      {"sign-in", [&] { w->system<engine::sdk::AnonymousAuthService>().forceFailure(true); }},
      {"fetch", [&] { remote().forceFailure(RemoteConfigService::Step::Fetch, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.force();
    // An applied fetch would turn both switches off, so finding them still on shows that this
    // value never reached them.
    remote().setRemoteValue("Generate", false);
    start();
    EXPECT_TRUE(AD_AppLovin_Admob::CanShowAd(w.world()));
    EXPECT_TRUE(AD_AppLovin_Admob::interBool(w.world()));
    EXPECT_FALSE(remote().fetchInFlight());
    for (auto* o : w->objectsNamed("Remote")) w->destroy(o);
    w.frames(1);
  }
}

// A service that never answers ends the start-up after the time-out (real time); the switch
// keeps its value and nothing is fetched.
TEST_F(RemoteCheckTest, AStepThatNeverAnswersTimesOut) {
  struct Case {
    const char* name;
    std::function<void()> hang;
    const char* logged;
  };
  const Case cases[] = {
      {"init", [&] { remote().forceSilentInit(true); }, "did not initialise in time"},
      {"sign-in", [&] { w->system<engine::sdk::AnonymousAuthService>().forceSilence(true); },
       "sign-in did not answer in time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a limit of 1 s, the message must be missing at 0.9 s and present at 0.9 + 0.3 = 1.2 s.
    // The component is added by hand because the frames in start() would shift these times.
    w.set("remote.start-timeout-seconds=1");
    c.hang();
    remote().setRemoteValue("Generate", false);
    w->createObject("Remote")->addComponent<RemoteCheck>();
    w.seconds(0.9);
    EXPECT_FALSE(w->log().contains(c.logged));
    w.seconds(0.3);
    EXPECT_TRUE(w->log().contains(c.logged));
    EXPECT_TRUE(AD_AppLovin_Admob::CanShowAd(w.world()));
    EXPECT_FALSE(remote().fetchInFlight());
    EXPECT_FALSE(remote().configKnown());
    for (auto* o : w->objectsNamed("Remote")) w->destroy(o);
    // The sign-in case has to get past initialisation, so the silence forced by the case before it
    // is lifted here.
    remote().clearFailures();
    w.frames(1);
  }
}

// Unlike a failed step, which leaves the switches alone, a fetch without a connection completes
// with nothing in it, and that turns ads off.
TEST_F(RemoteCheckTest, WithoutAConnectionTheFetchStillCompletes) {
  remote().forceFailure(RemoteConfigService::Step::Connection, true);
  remote().setRemoteValue("Generate", true);  // unreachable: not used
  start();
  EXPECT_FALSE(remote().servicesInitialized());
  EXPECT_FALSE(AD_AppLovin_Admob::CanShowAd(w.world()));  // nothing cached: advertising off
}

TEST_F(RemoteCheckTest, TheCachedSwitchHoldsFromTheStartUntilAFetchAnswers) {
  // The switches are on by default, so with the fetch ruled out only this cached false can have
  // turned them off.
  writeCache(false);
  remote().forceFailure(RemoteConfigService::Step::Init, true);  // no fetch this run
  w->createObject("Remote")->addComponent<RemoteCheck>();
  w.frames(1);
  EXPECT_FALSE(AD_AppLovin_Admob::CanShowAd(w.world()));
  EXPECT_FALSE(AD_AppLovin_Admob::interBool(w.world()));
  EXPECT_TRUE(remote().configKnown());
}

// Off means off for every format until a fetch says on: an interstitial pause that ends
// after the switch went off leaves interstitials off, and the banner and the MREC go.
TEST_F(RemoteCheckTest, SwitchingOffHoldsForEveryFormatUntilAFetchSaysOn) {
  knowSwitch();
  AD_AppLovin_Admob* c = makeController(1);
  start();
  // The controller's first full-screen ad must be closed, or the later check would find it on
  // screen instead of the interstitial.
  ASSERT_TRUE(runUntil([&] { return ads().shownFullScreen().has_value(); }, 1));
  closeShown();
  ASSERT_TRUE(runUntil(
      [&] { return ads().isReady(engine::sdk::AdFormat::Interstitial, c->AppLovinInterstitialID); },
      1));
  AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
  AdManager::ShowApplovinMREC(AdManager::MRECPosition::BottomRight);
  // Showing and closing this interstitial starts the pause that must still be running when the
  // switch goes off.
  AdManager::ShowAppLovinInstertitial();
  ASSERT_EQ(ads().shownFullScreen(), engine::sdk::AdFormat::Interstitial);
  closeShown();
  w.frames(1);
  using Presence = engine::sdk::AdService::Presence;
  ASSERT_EQ(ads().presence(engine::sdk::AdFormat::Banner), Presence::Shown);

  remote().setRemoteValue("Generate", false);
  ASSERT_TRUE(fetchNow());
  // The two formats go in different ways: the banner is removed, while the MREC stays in existence
  // but hidden.
  EXPECT_EQ(ads().presence(engine::sdk::AdFormat::Banner), Presence::None);
  EXPECT_EQ(ads().presence(engine::sdk::AdFormat::Mrec), Presence::Hidden);
  w.seconds(3);  // the 2 s pause ends
  // If the end of the pause simply turned interstitials back on, this would be true despite the
  // fetched off.
  EXPECT_FALSE(AD_AppLovin_Admob::interBool(w.world()));
  AdManager::ShowAppLovinInstertitial();
  AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
  w.frames(1);
  EXPECT_FALSE(ads().shownFullScreen().has_value());
  EXPECT_EQ(ads().presence(engine::sdk::AdFormat::Banner), Presence::None);

  remote().setRemoteValue("Generate", true);
  ASSERT_TRUE(fetchNow());
  AdManager::ShowAppLovinInstertitial();
  EXPECT_EQ(ads().shownFullScreen(), engine::sdk::AdFormat::Interstitial);
}

TEST_F(RemoteCheckTest, TheLaterOfTwoFetchesWins) {
  remote().setRemoteValue("Generate", false);
  start();
  EXPECT_FALSE(AD_AppLovin_Admob::CanShowAd(w.world()));
  // No second component is added, so the one from start() must still be applying results when this
  // later fetch answers.
  remote().setRemoteValue("Generate", true);
  std::string error;
  ASSERT_TRUE(remote().fetchConfigs({}, {}, error));
  w.frames(2);
  EXPECT_TRUE(AD_AppLovin_Admob::CanShowAd(w.world()));
  EXPECT_TRUE(AD_AppLovin_Admob::interBool(w.world()));
}

}  // namespace
}  // namespace heist
