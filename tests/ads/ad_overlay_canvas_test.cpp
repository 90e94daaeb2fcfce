/*
 * Drives an interstitial and then a banner through the ad service and checks what the overlay
 * canvas draws for them. The labels and anchors are read back from the live Text and RectTransform
 * objects, so drawing is checked through the world and not through the canvas itself.
 */
#include "ads/ad_overlay_canvas.h"

#include <gtest/gtest.h>

#include "ads/ads_world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace heist {
namespace {

using engine::sdk::AdFormat;

class OverlayTest : public fixture::AdsTest {
 protected:
  // The active overlay pieces' labels, in drawing order.
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (engine::Text* t : w->findObjectsOfType<engine::Text>()) out.push_back(t->text);
    return out;
  }
};

TEST_F(OverlayTest, ShowsTheFullScreenAdWithItsCountdownThenTheCloseBox) {
  w->input().setScreenSize({1000, 500});
  knowSwitch();
  makeController();
  ASSERT_TRUE(runUntil([&] { return ads().shownFullScreen().has_value(); }, 1));
  closeShown();
  // The first full-screen ad has to be closed before this wait, because the interstitial is then
  // requested by hand and must be the one on screen.
  ASSERT_TRUE(
      runUntil([&] { return ads().isReady(AdFormat::Interstitial, "heist-interstitial"); }, 1));
  ASSERT_TRUE(AD_AppLovin_Admob::Singleton->ShowAppLovinInterstitial());
  w.frames(1);
  EXPECT_EQ(labels(), std::vector<std::string>{"Interstitial ad - 3"});
  // 3.1 s outlasts the countdown of 3, so the number goes and the close box appears as a second
  // label.
  w.seconds(3.1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"Interstitial ad", "X"}));
  closeShown();
  w.frames(1);
  EXPECT_TRUE(labels().empty());

  // A banner at the bottom left sits in the matching corner of the canvas.
  AD_AppLovin_Admob::Singleton->ShowAppLovinBanner(AdManager::BannerPosition::BottomLeft);
  w.seconds(0.3);
  ASSERT_EQ(labels(), std::vector<std::string>{"Banner ad"});
  auto* rt = w->findObjectsOfType<engine::Text>()[0]
                 ->gameObject()
                 .transform()
                 .parent()
                 ->gameObject()
                 .getComponent<engine::RectTransform>();
  ASSERT_NE(rt, nullptr);
  EXPECT_FLOAT_EQ(rt->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 0);
  // 320 * 500 / 480 is about 333.3, which over the screen width of 1000 puts the right anchor near
  // 0.333.
  EXPECT_FLOAT_EQ(rt->anchorMax.x, 320.0f * 500 / 480 / 1000);
}

}  // namespace
}  // namespace heist
