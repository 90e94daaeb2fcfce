// The failure panel's ads and report: the banner down and an MREC at the bottom right at once,
// an interstitial only once the reason has been on screen 3 s, unless ads were removed; the
// failure sent once, and only in the career scene.
#include "ads/bann.h"

#include "placements_world.h"

namespace heist {
namespace {

using engine::sdk::AdFormat;
using Presence = engine::sdk::AdService::Presence;

const std::string kFirebaseFail = R"(firebase level_failed ID="Career Mode Mission5")";
const std::string kProgressionFail = R"(ga progression fail "Career Mode" "Mission5" "Fail")";

class BannTest : public fixture::PlacementsTest {
 protected:
  // A controller with a banner up, then `scene` with its failure panel still hidden.
  void openScene(const std::string& scene) {
    liveController();
    w->createObject("Analytics")->addComponent<FBAnalytics>();
    load(scene);
    AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
    w.frames(2);
    w->prefs().setInt("Mission", 4);
    w->beginBatch();
    panel = obj("FailPanel");
    panel->setActive(false);
    failure = panel->addComponent<bann>();
    w->endBatch();
  }
  void showPanel() {
    panel->setActive(true);
    w.frames(2);
  }
  engine::GameObject* panel = nullptr;
  bann* failure = nullptr;
};

struct SceneCase {
  const char* scene;
  int events;
};

class BannSceneTest : public BannTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(BannSceneTest, AsksForItsAdsEverywhereAndReportsOnlyInTheCareer) {
  openScene(GetParam().scene);
  ASSERT_EQ(ads().presence(AdFormat::Banner), Presence::Shown);
  showPanel();
  // The reason stays in sight before any ad takes the screen.
  EXPECT_EQ(interstitials, 0);
  play(bann::kReasonSeenSeconds - 0.2);
  EXPECT_EQ(interstitials, 0);
  play(0.4);
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(ads().presence(AdFormat::Banner), Presence::None);
  EXPECT_EQ(ads().presence(AdFormat::Mrec), Presence::Shown);
  const auto views = ads().overlays({1000, 500});
  auto mrec = std::find_if(views.begin(), views.end(),
                           [](const auto& o) { return o.format == AdFormat::Mrec; });
  ASSERT_NE(mrec, views.end());
  EXPECT_NEAR(mrec->rect.x + mrec->rect.w, 1000, 1);  // right edge
  EXPECT_NEAR(mrec->rect.y, 0, 1);                    // bottom edge
  EXPECT_EQ(events(kFirebaseFail), GetParam().events);
  EXPECT_EQ(events(kProgressionFail), GetParam().events);
  EXPECT_TRUE(failure->ga);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BannSceneTest,
                         ::testing::Values(SceneCase{"CareerMode", 1}, SceneCase{"Other", 0}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(BannTest, ShownAgainItNeitherAsksNorReportsTwice) {
  openScene("CareerMode");
  showPanel();
  play(bann::kReasonSeenSeconds + 0.5);
  panel->setActive(false);
  play(6);  // past the pause between interstitials
  showPanel();
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(events(kFirebaseFail), 1);
  EXPECT_EQ(events(kProgressionFail), 1);
}

TEST_F(BannTest, RemovedAdsLeaveTheScreenAloneButTheFailureIsReported) {
  openScene("CareerMode");
  w->prefs().setInt("removeAds", 0);  // present, whatever its value
  showPanel();
  EXPECT_EQ(interstitials, 0);
  EXPECT_EQ(ads().presence(AdFormat::Banner), Presence::Shown);
  EXPECT_NE(ads().presence(AdFormat::Mrec), Presence::Shown);
  EXPECT_EQ(events(kFirebaseFail), 1);
  EXPECT_EQ(events(kProgressionFail), 1);
}

TEST_F(BannTest, APanelThatAlreadyReportedSendsNothing) {
  openScene("CareerMode");
  failure->ga = true;
  showPanel();
  play(bann::kReasonSeenSeconds + 0.2);
  EXPECT_EQ(events(kFirebaseFail), 0);
  EXPECT_EQ(events(kProgressionFail), 0);
  EXPECT_EQ(interstitials, 1);
}

}  // namespace
}  // namespace heist
