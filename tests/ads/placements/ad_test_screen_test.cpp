// The ad test screen: each of its seven buttons reaches its facade request, whatever the
// player's "removeAds" says, and the rewarded button's reward writes "Get Reward".
#include "ads/ad_test.h"

#include "placements_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_automation.h"

namespace heist {
namespace {

using engine::sdk::AdFormat;
using Presence = engine::sdk::AdService::Presence;

class AdTestScreenTest : public fixture::PlacementsTest {
 protected:
  // The slots are filled before the first frame, since the screen takes up its buttons only after
  // it has been added. The array holds the addresses of the fields, so the loop writes into the
  // screen itself.
  void openScreen() {
    controller = liveController();
    load("Other");
    screen = obj("AdTest")->addComponent<AdTest>();
    engine::Ref<engine::Button>* slots[] = {
        &screen->IntertitialButton, &screen->RewardedButton,
        &screen->BannerShowButton,  &screen->AdaptiveBannerShowButton,
        &screen->BannerHideButton,  &screen->MRECShowButton,
        &screen->MRECHideButton};
    int i = 0;
    for (auto* slot : slots)
      *slot = obj("Button" + std::to_string(i++))->addComponent<engine::Button>();
    w.frames(1);
  }
  void press(const engine::Ref<engine::Button>& b) {
    std::string why;
    // A failed ASSERT leaves only this helper and the test goes on, so the expectations after a
    // press must stand on their own.
    ASSERT_TRUE(engine::pressButton(b->gameObject(), why)) << why;
    w.frames(2);
  }
  // Where the shown view of `format` sits on a 1000 x 500 screen.
  engine::sdk::AdRect viewRect(AdFormat format) {
    // The rectangle's origin is the bottom left: y + h = 500 means the top edge and y = 0 the
    // bottom one.
    for (const auto& o : ads().overlays({1000, 500}))
      if (o.format == format) return o.rect;
    // ASSERT macros need a void function, so the failure is recorded and an empty rectangle
    // returned.
    ADD_FAILURE() << "no view on screen";
    return {};
  }
  AD_AppLovin_Admob* controller = nullptr;
  AdTest* screen = nullptr;
};

TEST_F(AdTestScreenTest, EveryButtonReachesItsRequestEvenWithAdsRemoved) {
  openScreen();
  w->prefs().setInt("removeAds", 1);

  // The test interstitial ignores the pause between interstitials.
  AD_AppLovin_Admob::interBool(w.world()) = false;
  press(screen->IntertitialButton);
  EXPECT_EQ(interstitials, 1);
  closeShown();
  play(1);

  press(screen->RewardedButton);
  ASSERT_EQ(ads().shownFullScreen(), AdFormat::Rewarded);
  std::string why;
  // Watching the ad to its end earns the reward; the log line is looked for after the world has
  // run on.
  ASSERT_TRUE(ads().watchShown(why)) << why;
  play(1);
  EXPECT_TRUE(w->log().contains("Get Reward"));

  press(screen->BannerShowButton);
  EXPECT_EQ(ads().presence(AdFormat::Banner), Presence::Shown);
  engine::sdk::AdRect r = viewRect(AdFormat::Banner);
  EXPECT_NEAR(r.x + r.w, 1000, 1);  // top right
  EXPECT_NEAR(r.y + r.h, 500, 1);
  // The first banner is still up, so this also checks that a new request moves the view from the
  // right corner to the centre.
  press(screen->AdaptiveBannerShowButton);
  r = viewRect(AdFormat::Banner);
  EXPECT_NEAR(r.x + r.w / 2, 500, 1);  // top centre
  EXPECT_EQ(
      ads().viewExtraParameter(AdFormat::Banner, controller->AppLovinBannerID, "adaptive_banner"),
      "true");
  press(screen->BannerHideButton);
  EXPECT_EQ(ads().presence(AdFormat::Banner), Presence::None);

  press(screen->MRECShowButton);
  r = viewRect(AdFormat::Mrec);
  EXPECT_NEAR(r.x + r.w, 1000, 1);  // bottom right
  EXPECT_NEAR(r.y, 0, 1);
  press(screen->MRECHideButton);
  // Hiding an MREC leaves it Hidden, while hiding the banner above left None.
  EXPECT_EQ(ads().presence(AdFormat::Mrec), Presence::Hidden);
}

TEST_F(AdTestScreenTest, TheTestInterstitialObeysTheAdSwitch) {
  openScreen();
  AD_AppLovin_Admob::CanShowAd(w.world()) = false;
  press(screen->IntertitialButton);
  EXPECT_EQ(interstitials, 0);
  // The switch is opened again so that the second press can be stopped by Auto alone.
  AD_AppLovin_Admob::CanShowAd(w.world()) = true;
  controller->Auto = false;
  press(screen->IntertitialButton);
  EXPECT_EQ(interstitials, 0);
}

TEST_F(AdTestScreenTest, AMissingButtonIsLoggedAndTheOthersStillWork) {
  controller = liveController();
  load("Other");
  screen = obj("AdTest")->addComponent<AdTest>();
  // One slot of seven is filled, and it is a late one, so the empty slots before it must not end
  // the set-up early.
  screen->MRECShowButton = obj("MREC")->addComponent<engine::Button>();
  w.frames(1);
  EXPECT_TRUE(w->log().contains("ad test screen: no IntertitialButton"));
  press(screen->MRECShowButton);
  EXPECT_EQ(ads().presence(AdFormat::Mrec), Presence::Shown);
}

}  // namespace
}  // namespace heist
