#include "ads/rewarded_ad_button.h"

#include <gtest/gtest.h>

#include "ads/ads_world.h"
#include "platform/ui/button.h"

namespace heist {
namespace {

using engine::sdk::AdFormat;

class RewardedButtonTest : public fixture::AdsTest {
 protected:
  engine::Button* gatedButton() {
    engine::GameObject* o = w->createObject("SkipAd");
    auto* b = o->addComponent<engine::Button>();
    o->addComponent<RewardedAdButton>();
    return b;
  }
};

// The control takes a press only while a rewarded ad would show: a controller, ads on, an ad
// loaded. Each way of failing that greys it out, and it comes back once it holds again.
TEST_F(RewardedButtonTest, TakesAPressOnlyWhileARewardedAdCanShow) {
  engine::Button* skip = gatedButton();
  w.frames(1);
  EXPECT_FALSE(skip->interactable) << "no controller";

  knowSwitch();
  AD_AppLovin_Admob* c = makeController();
  w.frames(1);
  EXPECT_FALSE(skip->interactable) << "nothing loaded yet";
  ASSERT_TRUE(
      runUntil([&] { return ads().isReady(AdFormat::Rewarded, c->AppLovinRewardedID); }, 1));
  w.frames(1);
  EXPECT_TRUE(skip->interactable);

  AD_AppLovin_Admob::CanShowAd(w.world()) = false;
  w.frames(1);
  EXPECT_FALSE(skip->interactable) << "ads switched off";
  AD_AppLovin_Admob::CanShowAd(w.world()) = true;
  w.frames(1);
  EXPECT_TRUE(skip->interactable);

  closeShown();  // the app-open ad, if it came
  AdManager::ShowAppLovinRewarded(nullptr);
  ASSERT_EQ(ads().shownFullScreen(), AdFormat::Rewarded);
  closeShown();
  w.frames(1);
  EXPECT_FALSE(skip->interactable) << "the shown ad is used up";
  ASSERT_TRUE(runUntil([&] { return skip->interactable; }, 1)) << "the next one loads";
}

}  // namespace
}  // namespace heist
