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

// The close box is as wide as a finger on a phone, the cross drawn in it grows with it, and a
// press anywhere in it closes the ad (the box drawn and the box pressed are one).
TEST_F(OverlayTest, TheCloseBoxIsAFingerWideOnAPhone) {
  knowSwitch();
  makeController();
  ASSERT_TRUE(runUntil([&] { return ads().shownFullScreen().has_value(); }, 1));
  closeShown();
  struct Case {
    const char* what;
    engine::Vec2 screen;
    float inches;  // the short side's; 0 on a desktop
    float side;    // pixels
  } cases[] = {
      {"a desktop window: 8 % of its height", {1280, 720}, 0, 57.6f},
      // 48 dp at 420 dpi is 126 pixels, more than 8 % of 1080.
      {"a phone", {2400, 1080}, 1080.0f / 420, 126},
  };
  for (const Case& c : cases) {
    w->input().setScreenSize(c.screen);
    w->input().setScreenShortSideInches(c.inches);
    ASSERT_TRUE(
        runUntil([&] { return ads().isReady(AdFormat::Interstitial, "heist-interstitial"); }, 1));
    ASSERT_TRUE(AD_AppLovin_Admob::Singleton->ShowAppLovinInterstitial());
    w.seconds(3.1);
    const engine::sdk::AdOverlay o = ads().overlays(c.screen).back();
    ASSERT_TRUE(o.closeVisible) << c.what;
    EXPECT_NEAR(o.close.w, c.side, 0.01) << c.what;
    EXPECT_NEAR(o.close.h, c.side, 0.01) << c.what;
    engine::Text* cross = nullptr;
    for (engine::Text* t : w->findObjectsOfType<engine::Text>())
      if (t->text == "X") cross = t;
    ASSERT_NE(cross, nullptr) << c.what;
    const engine::Rect drawn = cross->gameObject()
                                   .transform()
                                   .parent()
                                   ->gameObject()
                                   .getComponent<engine::RectTransform>()
                                   ->worldRect();
    EXPECT_NEAR(drawn.x, o.close.x, 0.5) << c.what;
    EXPECT_NEAR(drawn.width, o.close.w, 0.5) << c.what;
    // Half the box, in the canvas's reference pixels.
    const float scale = cross->gameObject().transform().lossyScale().y;
    EXPECT_NEAR(static_cast<float>(cross->fontSize) * scale, c.side / 2, 1) << c.what;
    // A press just inside the box's lower left corner closes the ad.
    w->input().setMousePosition({o.close.x + 3, o.close.y + 3});
    w->input().setMouseButton(0, true);
    w.frames(2);
    w->input().setMouseButton(0, false);
    w.frames(1);
    EXPECT_FALSE(ads().shownFullScreen().has_value()) << c.what;
  }
}

}  // namespace
}  // namespace heist
