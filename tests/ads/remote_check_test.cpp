#include "ads/remote_check.h"

#include <gtest/gtest.h>

#include <optional>

#include "ads/ads_world.h"
#include "platform/sdk/anonymous_auth_service.h"
#include "platform/sdk/remote_config_service.h"

namespace heist {
namespace {

using engine::sdk::RemoteConfigService;

class RemoteCheckTest : public fixture::AdsTest {
 protected:
  RemoteConfigService& remote() { return w->system<RemoteConfigService>(); }
  void start() {
    w->createObject("Remote")->addComponent<RemoteCheck>();
    w.frames(6);
  }
};

struct GenerateCase {
  const char* name;
  std::optional<bool> generate;
  bool expected;
};
class GenerateTest : public RemoteCheckTest, public ::testing::WithParamInterface<GenerateCase> {};

TEST_P(GenerateTest, FetchCopiesGenerateIntoBothSwitches) {
  if (GetParam().generate) remote().setRemoteValue("Generate", *GetParam().generate);
  AD_AppLovin_Admob::CanShowAd = !GetParam().expected;
  AD_AppLovin_Admob::interBool = !GetParam().expected;
  start();
  EXPECT_EQ(AD_AppLovin_Admob::CanShowAd, GetParam().expected);
  EXPECT_EQ(AD_AppLovin_Admob::interBool, GetParam().expected);
  EXPECT_TRUE(w->system<engine::sdk::AnonymousAuthService>().isSignedIn());
}

INSTANTIATE_TEST_SUITE_P(Remote, GenerateTest,
                         ::testing::Values(GenerateCase{"on", true, true},
                                           GenerateCase{"off", false, false},
                                           GenerateCase{"absent", std::nullopt, false}),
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
    remote().setRemoteValue("Generate", false);
    start();
    EXPECT_TRUE(AD_AppLovin_Admob::CanShowAd);
    EXPECT_TRUE(AD_AppLovin_Admob::interBool);
    EXPECT_FALSE(remote().fetchInFlight());
    for (auto* o : w->objectsNamed("Remote")) w->destroy(o);
    w.frames(1);
  }
}

TEST_F(RemoteCheckTest, WithoutAConnectionTheFetchStillCompletes) {
  remote().forceFailure(RemoteConfigService::Step::Connection, true);
  remote().setRemoteValue("Generate", true);  // unreachable: not used
  start();
  EXPECT_FALSE(remote().servicesInitialized());
  EXPECT_FALSE(AD_AppLovin_Admob::CanShowAd);  // nothing cached: advertising off
}

TEST_F(RemoteCheckTest, TheLaterOfTwoFetchesWins) {
  remote().setRemoteValue("Generate", false);
  start();
  EXPECT_FALSE(AD_AppLovin_Admob::CanShowAd);
  remote().setRemoteValue("Generate", true);
  std::string error;
  ASSERT_TRUE(remote().fetchConfigs({}, {}, error));
  w.frames(2);
  EXPECT_TRUE(AD_AppLovin_Admob::CanShowAd);
  EXPECT_TRUE(AD_AppLovin_Admob::interBool);
}

}  // namespace
}  // namespace heist
