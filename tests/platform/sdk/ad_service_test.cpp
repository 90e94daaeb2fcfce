/*
 * Drives the ad service through a simulated world and checks what a game would observe: callbacks,
 * readiness, presence, overlays and the pausing of game time. Requests go into the service, world
 * frames or seconds are then run, and the answers arrive through signals that a recorder turns
 * into strings. The fixture starts the service with a key and no start-up delay, so its tests
 * begin with loads already possible. Full-screen ads follow load, show and close, while banner and
 * MREC views are created, shown, hidden and destroyed by unit name.
 */
#include "platform/sdk/ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/sdk_world.h"

namespace engine::sdk {
namespace {

using fixture::SdkWorld;

// Records every callback of every format as "format:callback:unit".
struct Recorder {
  std::vector<std::string> events;
  // The hooks capture this recorder's address, so it must stay in place while the service can
  // still fire. Each hook holds its own copy of the format name, because the local one ends with
  // the loop pass.
  void attach(AdService& ads) {
    for (int i = 0; i < kAdFormatCount; ++i) {
      auto f = static_cast<AdFormat>(i);
      AdCallbacks& cb = ads.callbacks(f);
      std::string name(formatName(f));
      auto hook = [this, name](Signal<const std::string&>& s, const char* what) {
        s.add([this, name, what](const std::string& unit) {
          events.push_back(name + ":" + what + ":" + unit);
        });
      };
      hook(cb.loaded, "loaded");
      hook(cb.loadFailed, "loadFailed");
      hook(cb.displayed, "displayed");
      hook(cb.hidden, "hidden");
      hook(cb.displayFailed, "displayFailed");
      hook(cb.rewardReceived, "reward");
      hook(cb.clicked, "clicked");
      hook(cb.collapsed, "collapsed");
    }
  }
  // Matches whole strings, so the format, the callback and the unit must all agree.
  int count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
  }
};

class AdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With no start-up delay, the single frame below is enough to finish initialising. The key has
    // to be set before initialize, as the service does not start without one.
    w.set("ads.init-seconds=0");
    ads().setSdkKey("key");
    rec.attach(ads());
    ads().initialize();
    w.frames(1);
    ASSERT_TRUE(ads().isInitialized());
  }
  AdService& ads() { return w->system<AdService>(); }
  // Loads and waits for the answer.
  void loadNow(AdFormat f, const std::string& unit) {
    ads().load(f, unit);
    // The wait must outlast the latency in force for the format. A test that sets a latency above
    // 0.6 s needs a longer wait of its own.
    w.seconds(0.6);
  }

  SdkWorld w;
  Recorder rec;
};

TEST_F(AdServiceTest, LoadAnswersAfterItsLatencyAndNeverInsideTheCall) {
  w.set("ads.latency.interstitial=0.5");
  ads().load(AdFormat::Interstitial, "i");
  EXPECT_TRUE(rec.events.empty());
  // The two waits straddle the 0.5 s latency: nothing is ready at 0.4 s, and the ad is there by
  // 0.6 s.
  w.seconds(0.4);
  EXPECT_FALSE(ads().isReady(AdFormat::Interstitial, "i"));
  w.seconds(0.2);
  EXPECT_TRUE(ads().isReady(AdFormat::Interstitial, "i"));
  EXPECT_EQ(rec.count("interstitial:loaded:i"), 1);

  ads().setLatency(AdFormat::Rewarded, 0);
  ads().load(AdFormat::Rewarded, "r");
  EXPECT_EQ(rec.count("rewarded:loaded:r"), 0);  // a later frame, even with no latency
  w.frames(1);
  EXPECT_EQ(rec.count("rewarded:loaded:r"), 1);
}

TEST_F(AdServiceTest, FillRateDecidesAndRepeatsUnderTheSameSeed) {
  // A fill rate of 0 makes the load fail, and the failure is reported through loadFailed.
  ads().setFill(AdFormat::Interstitial, 0);
  loadNow(AdFormat::Interstitial, "i");
  EXPECT_EQ(rec.count("interstitial:loadFailed:i"), 1);
  EXPECT_FALSE(ads().isReady(AdFormat::Interstitial, "i"));

  // Each call builds its own world, so the seed is the only thing two runs share. It is set before
  // the first load, since a draw made earlier would shift the sequence.
  auto outcomes = [](std::uint64_t seed) {
    SdkWorld other;
    other->random().seed(seed);
    other.set("ads.init-seconds=0");
    other.set("ads.fill.interstitial=0.5");
    other.set("ads.latency.interstitial=0");
    AdService& a = other->system<AdService>();
    a.setSdkKey("k");
    a.initialize();
    other.frames(1);
    std::string seen;
    for (int i = 0; i < 24; ++i) {
      a.load(AdFormat::Interstitial, "i");
      other.frames(1);
      const bool ready = a.isReady(AdFormat::Interstitial, "i");
      seen += ready ? 'x' : '.';
      // A filled ad is shown and closed to use it up. Left in place, it would keep isReady true,
      // and the next pass would record the old ad instead of the new draw.
      if (ready) {
        a.show(AdFormat::Interstitial, "i");
        std::string why;
        a.closeShown(why);
      }
    }
    return seen;
  };
  const std::string first = outcomes(42);
  EXPECT_EQ(first, outcomes(42));
  // Both outcomes must occur among the 24 loads at fill 0.5; otherwise two equal strings could
  // just mean that the fill rate was ignored.
  EXPECT_NE(first.find('x'), std::string::npos);
  EXPECT_NE(first.find('.'), std::string::npos);
}

TEST(AdServiceStart, WithoutAKeyTheServiceNeverStartsAndLoadsFail) {
  SdkWorld w;
  AdService& ads = w->system<AdService>();
  Recorder rec;
  rec.attach(ads);
  ads.initialize();
  // A load made while the service cannot start still gets an answer, so a game waiting for one is
  // not left hanging.
  ads.load(AdFormat::Interstitial, "i");
  w.seconds(1);
  EXPECT_FALSE(ads.isInitialized());
  EXPECT_EQ(rec.count("interstitial:loadFailed:i"), 1);
  EXPECT_TRUE(w->log().contains("ads: no SDK key"));
}

TEST_F(AdServiceTest, InterstitialCloseControlAppearsAfterTheCountdown) {
  w.set("ads.close-seconds=3");
  w->input().setScreenSize({1280, 720});
  loadNow(AdFormat::Interstitial, "i");
  ads().show(AdFormat::Interstitial, "i");
  w.frames(1);
  EXPECT_EQ(rec.count("interstitial:displayed:i"), 1);
  EXPECT_EQ(ads().presence(AdFormat::Interstitial), AdService::Presence::Shown);
  EXPECT_FALSE(ads().isReady(AdFormat::Interstitial, "i"));  // a shown ad is used up

  // The overlay is fetched afresh on each use because its countdown and close state change as
  // frames run.
  auto overlay = [&] { return ads().overlays({1280, 720}).back(); };
  EXPECT_FALSE(overlay().closeVisible);
  EXPECT_EQ(overlay().secondsLeft, 3);
  // Two units inside the corner of the close box, so the press falls within it and not on its
  // edge.
  const Vec2 close{overlay().close.x + 2, overlay().close.y + 2};
  // A press on the close control before it shows does nothing.
  w->input().setMousePosition(close);
  w->input().setMouseButton(0, true);
  w.frames(1);
  // Released before the countdown ends, so that the later press is a new one and not the old one
  // still held.
  w->input().setMouseButton(0, false);
  EXPECT_EQ(ads().presence(AdFormat::Interstitial), AdService::Presence::Shown);

  w.seconds(3);
  EXPECT_TRUE(overlay().closeVisible);
  // The mouse has not moved since the first press, so the same spot that did nothing before now
  // closes the ad.
  w->input().setMouseButton(0, true);
  w.frames(2);
  EXPECT_EQ(ads().presence(AdFormat::Interstitial), AdService::Presence::Hidden);
  EXPECT_EQ(rec.count("interstitial:hidden:i"), 1);
}

// A full-screen ad takes the screen as on a phone: game time stands still and the game sees
// no input until it closes; the ad's own countdown runs on real time and its close box still
// takes the press.
TEST_F(AdServiceTest, AFullScreenAdPausesTheGameUntilItCloses) {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    SCOPED_TRACE(std::string(formatName(f)));
    w->input().setScreenSize({1280, 720});
    loadNow(f, "u");
    ads().show(f, "u");
    EXPECT_TRUE(w->suspended());
    // Taken after show, when the world is already suspended, so the comparison after six seconds
    // must be exact.
    const double gameTime = w->time().time;
    // The key and the finger go down while the ad is up. The game must see neither, although the
    // key remains recorded as held.
    w->input().setKey("w", true);
    w->input().touchDown(3, {100, 100});
    w.seconds(6);  // past the close countdown and the rewarded ad's length
    EXPECT_EQ(w->time().time, gameTime);
    EXPECT_EQ(w->time().deltaTime, 0.0f);
    EXPECT_FALSE(w->input().getKey("w"));
    EXPECT_EQ(w->input().touchCount(), 0);
    // The finger lifts before the ad closes, so the game never learns of that touch. The key stays
    // down for the check after closing.
    w->input().touchUp(3, {100, 100});
    w.frames(1);

    const AdOverlay o = ads().overlays({1280, 720}).back();
    ASSERT_TRUE(o.closeVisible);
    w->input().setMousePosition({o.close.x + 2, o.close.y + 2});
    w->input().setMouseButton(0, true);
    w.frames(1);
    w->input().setMouseButton(0, false);
    EXPECT_FALSE(ads().shownFullScreen().has_value());
    EXPECT_FALSE(w->suspended());
    EXPECT_TRUE(w->input().getKey("w"));  // held all along: the game sees it again
    w.frames(2);
    EXPECT_GT(w->time().time, gameTime);
    // Releases the key so the next format starts with clean input.
    w->input().setKey("w", false);
    w.frames(1);
  }
  // A banner leaves the game running.
  ads().createView(AdFormat::Banner, "b", AdAnchor::BottomCenter);
  ads().showView(AdFormat::Banner, "b");
  w.frames(1);
  EXPECT_FALSE(w->suspended());
}

TEST_F(AdServiceTest, ShowingWhatIsNotReadyOrForcedToFailAnswersDisplayFailed) {
  // Two different ways to fail: this unit was never loaded, while the rewarded ad below is loaded
  // and then made to fail on display.
  ads().show(AdFormat::Interstitial, "never-loaded");
  loadNow(AdFormat::Rewarded, "r");
  ads().failNextDisplay(AdFormat::Rewarded);
  ads().show(AdFormat::Rewarded, "r");
  w.frames(1);
  EXPECT_EQ(rec.count("interstitial:displayFailed:never-loaded"), 1);
  EXPECT_EQ(rec.count("rewarded:displayFailed:r"), 1);
  EXPECT_EQ(ads().presence(AdFormat::Rewarded), AdService::Presence::None);
}

TEST_F(AdServiceTest, RewardedPaysOnlyWhenWatchedToTheEnd) {
  w.set("ads.rewarded-seconds=5");
  // The ad lasts 5 s and each case first runs 1 s. Closing then is too early for a reward, while
  // letting it run adds 4.5 s, and 5.5 s is past the end. Watching gives the reward without the
  // wait.
  struct Case {
    const char* name;
    int how;  // 0: close early, 1: `ads watch`, 2: let it run, then close
    int rewards;
  };
  const Case cases[] = {{"closed early", 0, 0}, {"watched", 1, 1}, {"ran out", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts below are per case, so events from the previous case must go.
    rec.events.clear();
    loadNow(AdFormat::Rewarded, "r");
    ads().show(AdFormat::Rewarded, "r");
    w.seconds(1);
    std::string why;
    if (c.how == 0) {
      EXPECT_TRUE(ads().closeShown(why));
    }
    if (c.how == 1) {
      EXPECT_TRUE(ads().watchShown(why));
    }
    if (c.how == 2) {
      w.seconds(4.5);
      EXPECT_TRUE(ads().closeShown(why));
    }
    w.frames(2);
    EXPECT_EQ(rec.count("rewarded:reward:r"), c.rewards);
    EXPECT_EQ(rec.count("rewarded:hidden:r"), 1);
  }
  std::string why;
  // All the ads are closed by now, so the call is refused with a reason instead of paying again.
  EXPECT_FALSE(ads().watchShown(why));
  EXPECT_EQ(why, "no rewarded ad is on screen");
}

TEST_F(AdServiceTest, RewardTwiceReportsTwoRewardsApartThenHides) {
  loadNow(AdFormat::Rewarded, "r");
  ads().show(AdFormat::Rewarded, "r");
  // Set up after the ad is shown and before it is watched, since watching is what triggers the
  // rewards.
  ads().rewardTwice(0.2);
  std::string why;
  ASSERT_TRUE(ads().watchShown(why));
  w.frames(1);
  EXPECT_EQ(rec.count("rewarded:reward:r"), 1);
  // The hidden callback is held back until the second reward has been given, 0.2 s after the
  // first. The 0.25 s wait below covers that gap.
  EXPECT_EQ(rec.count("rewarded:hidden:r"), 0);
  w.seconds(0.25);
  EXPECT_EQ(rec.count("rewarded:reward:r"), 2);
  ASSERT_EQ(rec.events.back(), "rewarded:hidden:r");
}

TEST_F(AdServiceTest, ViewsSitAtTheirAnchors) {
  const Vec2 screen{960, 480};  // scale 1: banner 320x50, MREC 300x250
  struct Case {
    AdFormat format;
    AdAnchor anchor;
    AdRect rect;
  };
  // The origin is the bottom left with y growing upwards, so a top banner sits at 480 - 50 = 430.
  // Centred x is (960 - 320) / 2 = 320, and at the right edge it is 960 - 320 = 640, or 960 - 300
  // = 660 for the MREC.
  const Case cases[] = {
      {AdFormat::Banner, AdAnchor::TopCenter, {320, 430, 320, 50}},
      {AdFormat::Banner, AdAnchor::TopLeft, {0, 430, 320, 50}},
      {AdFormat::Banner, AdAnchor::TopRight, {640, 430, 320, 50}},
      {AdFormat::Banner, AdAnchor::BottomCenter, {320, 0, 320, 50}},
      {AdFormat::Mrec, AdAnchor::BottomLeft, {0, 0, 300, 250}},
      {AdFormat::Mrec, AdAnchor::BottomRight, {660, 0, 300, 250}},
  };
  for (const Case& c : cases) {
    // On the first pass there is no such view yet, so destroying an unknown one must do no harm.
    ads().destroyView(c.format, "v");
    ads().createView(c.format, "v", c.anchor);
    ads().showView(c.format, "v");
    w.seconds(0.4);
    auto overlays = ads().overlays(screen);
    ASSERT_EQ(overlays.size(), 1u);
    const AdRect r = overlays[0].rect;
    EXPECT_FLOAT_EQ(r.x, c.rect.x);
    EXPECT_FLOAT_EQ(r.y, c.rect.y);
    EXPECT_FLOAT_EQ(r.w, c.rect.w);
    EXPECT_FLOAT_EQ(r.h, c.rect.h);
    ads().destroyView(c.format, "v");
  }
  // The adaptive banner spans the width.
  ads().createView(AdFormat::Banner, "b", AdAnchor::TopCenter);
  ads().setViewExtraParameter(AdFormat::Banner, "b", "adaptive_banner", "true");
  ads().showView(AdFormat::Banner, "b");
  w.seconds(0.4);
  EXPECT_FLOAT_EQ(ads().overlays(screen).at(0).rect.w, 960);
}

TEST_F(AdServiceTest, ViewLifecycleAndPresence) {
  using P = AdService::Presence;
  EXPECT_EQ(ads().presence(AdFormat::Mrec), P::None);
  ads().loadView(AdFormat::Mrec, "m");  // loading before creation: a hidden view
  w.seconds(0.4);
  EXPECT_EQ(rec.count("mrec:loaded:m"), 1);
  EXPECT_EQ(ads().presence(AdFormat::Mrec), P::Hidden);
  ads().createView(AdFormat::Mrec, "m", AdAnchor::BottomRight);  // moves, no new load
  ads().showView(AdFormat::Mrec, "m");
  w.seconds(0.4);
  // Still one load: creating a view that already exists only changes its anchor.
  EXPECT_EQ(rec.count("mrec:loaded:m"), 1);
  EXPECT_EQ(ads().presence(AdFormat::Mrec), P::Shown);
  std::string why;
  EXPECT_TRUE(ads().clickView(AdFormat::Mrec, why));
  w.frames(1);
  EXPECT_EQ(rec.count("mrec:collapsed:m"), 1);
  ads().hideView(AdFormat::Mrec, "m");
  EXPECT_EQ(ads().presence(AdFormat::Mrec), P::Hidden);
  ads().destroyView(AdFormat::Mrec, "m");
  EXPECT_EQ(ads().presence(AdFormat::Mrec), P::None);

  // A view destroyed while loading ignores its old answer.
  ads().createView(AdFormat::Banner, "b", AdAnchor::TopCenter);
  ads().destroyView(AdFormat::Banner, "b");
  w.seconds(0.4);
  EXPECT_EQ(rec.count("banner:loaded:b"), 0);
}

}  // namespace
}  // namespace engine::sdk
