/*
 * Checks what the analytics calls and start-up components write to the AnalyticsLog, which keeps
 * the "firebase" and "ga" lines together in the order they were sent. The answer stored under
 * "PrivacyPolicySet" decides what gets through: 1 lets everything run, 2 turns collection off, and
 * the other values tried here send nothing. Firebase level events also need a live FBAnalytics
 * component, while the ga events do not. Tests compare the whole list where order or silence
 * matters, and count single lines where repeats matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/analytics_events.h"
#include "analytics/analytics_types.h"
#include "analytics/fb_analytics.h"
#include "analytics/firebase_init.h"
#include "analytics/game_analytics_initialzers.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/firebase_analytics_service.h"
#include "platform/sdk/sdk_world.h"

namespace heist {
namespace {

using engine::sdk::fixture::SdkWorld;

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() : w([](engine::TypeRegistry& r) { registerAnalyticsTypes(r); }) {
    // Set before any component exists, so each test starts from an accepted notice unless it
    // overwrites the value or builds its own world.
    w->prefs().setInt("PrivacyPolicySet", 1);  // the player accepted the privacy notice
  }
  const std::vector<std::string>& lines() { return w->system<engine::sdk::AnalyticsLog>().lines(); }
  SdkWorld w;
};

// Callers pass missions counted from 0 and the events name them from 1, so 0 becomes "Mission 1".
// Winning is reported by two calls, LevelWinBegins and LevelWinEnds, which between them give one
// ga line and one firebase line.
TEST_F(AnalyticsTest, CareerEventsNameTheMissionOneHigher) {
  w->createObject("Analytics")->addComponent<FBAnalytics>();
  AnalyticsEvents::LevelStarted(w.world(), 0);
  AnalyticsEvents::LevelWinBegins(w.world(), 0);
  AnalyticsEvents::LevelWinEnds(w.world(), 0);
  AnalyticsEvents::LevelFailed(w.world(), 0);
  AnalyticsEvents::RewardedVideoCoins(w.world(), 300);
  AnalyticsEvents::RewardedVideoCoins(w.world(), 600);
  AnalyticsEvents::LootSold(w.world(), "Gold bars", 1500);
  AnalyticsEvents::BlueprintBought(w.world(), "Chair", 200);
  AnalyticsEvents::Design(w.world(), AnalyticsEvents::MainMenuStart);
  // The match is exact, down to the spaces: some lines have "Mission 1" and others "Mission1", and
  // item names follow "Sell" or "Buy" directly. Money gained is a source and money spent a sink.
  // An extra line or a changed order fails as well.
  const std::vector<std::string> expected = {
      R"(firebase level_start ID="Career Mode Mission 1")",
      R"(ga progression start "Career Mode" "Mission 1" "Start")",
      R"(ga progression complete "Career Mode" "Mission1" "Complete")",
      R"(firebase level_complete ID="Career Mode Mission 1")",
      R"(ga progression fail "Career Mode" "Mission1" "Fail")",
      R"(firebase level_failed ID="Career Mode Mission1")",
      R"(ga resource source "Currency" 300 "Rewarded Video" "Coins")",
      R"(ga resource source "Currency" 600 "Rewarded Video" "Coins")",
      R"(ga resource source "Currency" 1500 "SellGold bars" "Coins")",
      R"(ga resource sink "Currency" 200 "BuyChair" "Coins")",
      R"(ga design "MainMenu:start")",
  };
  EXPECT_EQ(lines(), expected);
  // These lines go to the world's own log, apart from the AnalyticsLog compared above.
  EXPECT_TRUE(w->log().contains("FIREBASE EVENT: LEVEL Start @Lvl Career Mode Mission 1"));
  EXPECT_TRUE(w->log().contains("FIREBASE EVENT: LEVEL Complete @Lvl Career Mode Mission 1"));
  EXPECT_TRUE(w->log().contains("FIREBASE EVENT: LEVEL Failed @Lvl Career Mode Mission1"));
}

TEST_F(AnalyticsTest, WithoutTheComponentFirebaseLevelEventsAreSkipped) {
  // Index 4 gives "Mission 5". Only the ga half of each level event is left, since the firebase
  // half goes through the component.
  AnalyticsEvents::LevelStarted(w.world(), 4);
  AnalyticsEvents::LevelFailed(w.world(), 4);
  FBAnalytics::BannerAdImpression(w.world());  // needs no component
  const std::vector<std::string> expected = {
      R"(ga progression start "Career Mode" "Mission 5" "Start")",
      R"(ga progression fail "Career Mode" "Mission5" "Fail")",
      "firebase banner_ad_impression",
  };
  EXPECT_EQ(lines(), expected);
}

TEST_F(AnalyticsTest, ASecondComponentRemovesItsObjectAndEventsGoThroughTheFirst) {
  FBAnalytics* first = w->createObject("Analytics")->addComponent<FBAnalytics>();
  w->createObject("Analytics2")->addComponent<FBAnalytics>();
  // The duplicate's object is gone only after a frame has run, so the checks on it wait until
  // then.
  w.frames(1);
  EXPECT_EQ(FBAnalytics::Instance.get(), first);
  EXPECT_TRUE(w->objectsNamed("Analytics2").empty());
  EXPECT_TRUE(first->gameObject().scene()->persistent);
  AnalyticsEvents::LevelStarted(w.world(), 2);
  // A count of exactly one shows that the event still gets out after the duplicate is removed and
  // is not sent twice.
  EXPECT_EQ(w->system<engine::sdk::AnalyticsLog>().count(
                R"(firebase level_start ID="Career Mode Mission 3")"),
            1);
}

TEST_F(AnalyticsTest, FirebaseStartUp) {
  struct Case {
    const char* dependencies;
    bool ok;
    const char* devLine;
  };
  const Case cases[] = {
      {"available", true, "Enabling data collection."},
      {"missing", false, "Could not resolve all Firebase dependencies: UnavailableMissing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dependencies);
    // Each case gets a world of its own, so the dependency setting is in place before the
    // components are added and no log lines carry over from the case before.
    SdkWorld fresh([](engine::TypeRegistry& r) { registerAnalyticsTypes(r); });
    fresh->prefs().setInt("PrivacyPolicySet", 1);
    fresh.set(std::string("analytics.firebase-dependencies=") + c.dependencies);
    fresh->createObject("Analytics")->addComponent<FBAnalytics>();
    engine::GameObject* services = fresh->createObject("Services");
    auto* init = services->addComponent<FirebaseInit>();
    services->addComponent<GameAnalyticsInitialzers>();
    // No frame has run yet, so this is the starting value: the status is not a success until the
    // check has answered.
    EXPECT_EQ(init->dependencyStatus, engine::sdk::DependencyStatus::UnavailableOther);
    fresh.frames(3);
    EXPECT_EQ(init->fbStatus, c.ok);
    EXPECT_TRUE(fresh->log().contains(c.devLine));
    auto& firebase = fresh->system<engine::sdk::FirebaseAnalyticsService>();
    EXPECT_EQ(firebase.collectionEnabled(), c.ok);
    auto& log = fresh->system<engine::sdk::AnalyticsLog>();
    EXPECT_EQ(log.count("firebase first_open"), c.ok ? 1 : 0);
    EXPECT_EQ(log.count("firebase session-timeout 1800"), c.ok ? 1 : 0);
    // The ga start-up does not depend on the Firebase check: it happens once even when the
    // dependencies are missing.
    EXPECT_EQ(log.count("ga initialize"), 1);
  }
}

// What the analytics start-ups and the game's events do for each answer to the privacy
// notice: nothing at all before an answer, collection off and nothing sent after a Decline.
TEST_F(AnalyticsTest, NothingIsSentBeforeAnAcceptAndADeclineTurnsCollectionOff) {
  struct Case {
    const char* name;
    int stored;  // under "PrivacyPolicySet"; 0: absent
    std::vector<std::string> logged;
  };
  // In the accepted case "ga initialize" falls between the dependency check and "collection on",
  // because the check answers later while the other start-up carries on. A decline is not silent:
  // it logs the one line that turns collection off. A stored 7 counts as no answer.
  const Case cases[] = {
      {"unanswered", 0, {}},
      {"not a value the game writes", 7, {}},
      {"declined", 2, {"firebase collection off"}},
      {"accepted",
       1,
       {"firebase check-dependencies", "ga initialize", "firebase collection on",
        "firebase session-timeout 1800", "firebase first_open",
        R"(firebase level_start ID="Career Mode Mission 1")",
        R"(ga progression start "Career Mode" "Mission 1" "Start")",
        R"(ga resource source "Currency" 300 "Rewarded Video" "Coins")",
        "firebase interstitial_ad_impression"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdkWorld fresh([](engine::TypeRegistry& r) { registerAnalyticsTypes(r); });
    if (c.stored != 0) fresh->prefs().setInt("PrivacyPolicySet", c.stored);
    fresh->createObject("Analytics")->addComponent<FBAnalytics>();
    engine::GameObject* services = fresh->createObject("Services");
    services->addComponent<FirebaseInit>();
    services->addComponent<GameAnalyticsInitialzers>();
    // The start-ups finish within this second, which puts their lines ahead of the events sent
    // below.
    fresh.seconds(1);
    // The same three events are sent in every case, so their absence from the first three lists
    // comes from the stored answer alone.
    AnalyticsEvents::LevelStarted(fresh.world(), 0);
    AnalyticsEvents::RewardedVideoCoins(fresh.world(), 300);
    FBAnalytics::InterstialAdImpression(fresh.world());
    EXPECT_EQ(fresh->system<engine::sdk::AnalyticsLog>().lines(), c.logged);
  }
}

// The answer changed later (from the menu) is followed within a frame, both ways.
TEST_F(AnalyticsTest, AChangedAnswerIsFollowedWithinAFrame) {
  // Replaces the accept stored by the fixture before the components are added, so this run starts
  // out declined.
  w->prefs().setInt("PrivacyPolicySet", 2);
  w->createObject("Analytics")->addComponent<FBAnalytics>();
  engine::GameObject* services = w->createObject("Services");
  auto* init = services->addComponent<FirebaseInit>();
  services->addComponent<GameAnalyticsInitialzers>();
  w.frames(2);
  auto& firebase = w->system<engine::sdk::FirebaseAnalyticsService>();
  auto& log = w->system<engine::sdk::AnalyticsLog>();
  EXPECT_FALSE(firebase.collectionEnabled());

  w->prefs().setInt("PrivacyPolicySet", 1);
  // The first accept still has the dependency check and both start-ups to go through, so it gets
  // two frames; the later changes get one.
  w.frames(2);
  EXPECT_TRUE(init->fbStatus);
  EXPECT_TRUE(firebase.collectionEnabled());
  EXPECT_EQ(log.count("ga initialize"), 1);
  EXPECT_EQ(log.count("firebase first_open"), 1);

  w->prefs().setInt("PrivacyPolicySet", 2);
  w.frames(1);
  EXPECT_FALSE(firebase.collectionEnabled());
  // Declining after ga has started logs a switch-off of its submissions; a run that was declined
  // from the start logs no ga line at all.
  EXPECT_EQ(log.count("ga submission off"), 1);
  AnalyticsEvents::LevelStarted(w.world(), 0);
  // The log covers the whole test, so zero means the event was dropped while declined.
  EXPECT_EQ(log.count(R"(firebase level_start ID="Career Mode Mission 1")"), 0);

  w->prefs().setInt("PrivacyPolicySet", 1);
  w.frames(1);
  EXPECT_TRUE(firebase.collectionEnabled());
  // Accepting again resumes submission instead of starting over. The counts run from the beginning
  // of the test, so the ones below would be 2 if either start-up step were repeated.
  EXPECT_EQ(log.count("ga submission on"), 1);
  EXPECT_EQ(log.count("ga initialize"), 1);        // started once
  EXPECT_EQ(log.count("firebase first_open"), 1);  // the first open is sent once
}

}  // namespace
}  // namespace heist
