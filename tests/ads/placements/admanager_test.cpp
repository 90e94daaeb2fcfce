// The main menu's ads and rewards: the calendar shown at the start and paying what it
// reports, "MainMenu:start", the unlock buttons kept hidden once used, the two unlocks with
// their 0.3 s closing, the interstitial hook, and the free-mode lock marker.
#include "ads/admanager.h"

#include <chrono>
#include <filesystem>

#include "placements_world.h"
#include "platform/engine/prefs_store.h"
#include "platform/kits/daily_calendar.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace heist {
namespace {

using engine::sdk::AdFormat;
using Presence = engine::sdk::AdService::Presence;

constexpr int kMissions = 5;
const std::string kMenuStart = R"(ga design "MainMenu:start")";

// Gives the whole log line, quotes included; for 100 it reads: ga resource source "Currency" 100
// "Daily Reward" "Coins".
std::string dailyReward(int amount) {
  return "ga resource source \"Currency\" " + std::to_string(amount) +
         " \"Daily Reward\" \"Coins\"";
}

// The builder runs at each load of "MainMenu" and points the members at the new scene's objects.
// Pointers copied before a reload must not be used after it. A test that needs another menu
// replaces the builder before it calls openMenu().
class AdmanagerTest : public fixture::PlacementsTest {
 protected:
  AdmanagerTest() {
    // One value for each day in turn: the first claim pays 100, the second day's 150.
    w.set("kits-calendar-rewards=100,150,200,250,300,400,500");
    builders["MainMenu"] = [this] {
      obj("Records")->addComponent<gamemanager>();
      calendar = obj("Calendar")->addComponent<engine::DailyRewardCalendar>();
      // The date is copied when the scene is built, so a test that changes `today` sees the effect
      // only after the next openMenu().
      calendar->today = today;
      engine::GameObject* content = obj("Content");
      for (int i = 0; i < kMissions; ++i) {
        engine::GameObject* b = obj("Mission" + std::to_string(i), content);
        b->addComponent<engine::Button>();
        obj("Lock", b);
      }
      auto* list = obj("MissionList")->addComponent<MissionSelect>();
      list->bparent = content;
      menu = obj("Menu")->addComponent<admanager>();
      menu->mission = list;
      menu->levelpanel = levelPanel = obj("LevelPanel");
      menu->everythingpanel = everythingPanel = obj("EverythingPanel");
      menu->levelbutton = levelButton = obj("LevelButton");
      menu->everythingbutton = everythingButton = obj("EverythingButton");
      menu->freemodelock = freeLock = obj("FreeModeLock");
    };
  }
  // The frame after the load lets the new components start; what the menu does at its start can be
  // checked only then.
  void openMenu() {
    load("MainMenu");
    w.frames(1);
  }
  // The panel may not exist, so the pointer is tested before its state.
  bool calendarShown() { return calendar->panel() && calendar->panel()->activeInHierarchy(); }
  bool allMissionsOpen() {
    for (int i = 0; i < kMissions; ++i)
      if (pref("OwnLevel" + std::to_string(i)) != 1) return false;
    return true;
  }

  std::string today = "2026-03-02";
  engine::DailyRewardCalendar* calendar = nullptr;
  admanager* menu = nullptr;
  engine::GameObject *levelPanel = nullptr, *everythingPanel = nullptr;
  engine::GameObject *levelButton = nullptr, *everythingButton = nullptr, *freeLock = nullptr;
};

TEST_F(AdmanagerTest, TheCalendarComesUpAndItsClaimPaysWhatItReports) {
  w->prefs().setInt("Coins", 40);
  openMenu();
  EXPECT_TRUE(calendarShown());
  EXPECT_EQ(events(kMenuStart), 1);
  ASSERT_TRUE(calendar->Claim());
  // 40 coins and the first day's 100 make 140.
  EXPECT_EQ(pref("Coins"), 140);
  EXPECT_EQ(events(dailyReward(100)), 1);
  EXPECT_FALSE(calendar->Claim());  // one claim a day
  EXPECT_EQ(pref("Coins"), 140);

  // Back in the menu the same day: nothing to claim, so the calendar stays down.
  openMenu();
  EXPECT_FALSE(calendarShown());
  EXPECT_EQ(events(kMenuStart), 2);
  // The next day pays the second day's value.
  today = "2026-03-03";
  openMenu();
  EXPECT_TRUE(calendarShown());
  ASSERT_TRUE(calendar->Claim());
  // 140 and the second day's 150 make 290; the refused claim and the reopened menu added nothing.
  EXPECT_EQ(pref("Coins"), 290);
  EXPECT_EQ(events(dailyReward(150)), 1);
  EXPECT_EQ(events(dailyReward(100)), 1);
}

// While the settings store cannot save (here the place of its log is taken, as a full disk
// would refuse it), the day's reward is not paid into memory where the end of the game would
// lose it: the claim stays open, the calendar says why, and the reward is paid once the store
// saves again.
TEST_F(AdmanagerTest, AClaimWhileTheStoreCannotSaveWaitsAndSaysSo) {
  const std::filesystem::path store = w.dir() / "prefs.sqlite3";
  // This first opening puts a database with 40 coins on disk, which the last lines of the test
  // read again.
  ASSERT_TRUE(w->prefs().open(store, w->log()));
  w->prefs().setInt("Coins", 40);
  w->prefs().close();
  // SQLite keeps its write-ahead log at this path and cannot open a directory as a file. The inner
  // directory keeps the outer one from being empty, so a plain delete would not clear it either.
  std::filesystem::create_directories(w.dir() / "prefs.sqlite3-wal" / "taken");
  // With no interval between tries, the commit below can try again at once instead of waiting.
  w->prefs().setRetryInterval(std::chrono::milliseconds(0));
  EXPECT_FALSE(w->prefs().open(store, w->log()));
  ASSERT_TRUE(w->prefs().writesHeld());
  w->prefs().setInt("PrivacyPolicySet", 1);
  openMenu();
  ASSERT_TRUE(calendarShown());
  EXPECT_FALSE(calendar->Claim());
  EXPECT_EQ(pref("Coins"), 40);
  EXPECT_EQ(events(dailyReward(100)), 0);
  // The menu is not loaded again in this test, so this pointer still holds when the notice is
  // checked after the second claim.
  const engine::Transform* notice = calendar->panel()->transform().find("CalendarPanel/Notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->gameObject().getComponent<engine::Text>()->text,
            engine::DailyRewardCalendar::kHeldNotice);
  // The refused claim must not use up the day, or the player would lose the reward once saving
  // works.
  EXPECT_EQ(calendar->claimableDay(), 1) << "the day is still there to claim";

  std::filesystem::remove_all(w.dir() / "prefs.sqlite3-wal");
  w->prefs().commit();
  ASSERT_FALSE(w->prefs().writesHeld());
  ASSERT_TRUE(calendar->Claim());
  EXPECT_EQ(pref("Coins"), 140);
  EXPECT_EQ(notice->gameObject().getComponent<engine::Text>()->text, "");
  w->prefs().close();
  // A second store reads the file itself, which proves that the 140 coins are on disk and not just
  // in memory.
  engine::PrefsStore reread;
  ASSERT_TRUE(reread.open(store, w->log()));
  EXPECT_EQ(reread.getInt("Coins"), 140);
}

TEST_F(AdmanagerTest, TheListenerPaysWhateverItIsGiven) {
  openMenu();
  menu->CalandarButtonClicked(3, 250, "chest");
  // Neither a day beyond the seven configured ones nor an amount of zero is turned away: the coins
  // stay at 250, and the event is still sent with 0.
  menu->CalandarButtonClicked(9, 0, "");
  EXPECT_EQ(pref("Coins"), 250);
  EXPECT_EQ(events(dailyReward(250)), 1);
  EXPECT_EQ(events(dailyReward(0)), 1);
}

TEST_F(AdmanagerTest, UnlockButtonsStayHiddenOnceUsed) {
  struct Case {
    int levels, everything;
    bool levelShown, everythingShown;
  };
  // Each key rules its own button, and only the value 1 hides it. The last row, with 2 in both
  // keys, would fail if the menu merely tested for a value other than zero.
  for (Case c : {Case{0, 0, true, true}, Case{1, 0, false, true}, Case{0, 1, true, false},
                 Case{1, 1, false, false}, Case{2, 2, true, true}}) {
    w->prefs().setInt("Levels", c.levels);
    w->prefs().setInt("Everything", c.everything);
    openMenu();
    EXPECT_EQ(levelButton->activeSelf(), c.levelShown) << c.levels << " " << c.everything;
    EXPECT_EQ(everythingButton->activeSelf(), c.everythingShown) << c.levels << " " << c.everything;
  }
}

TEST_F(AdmanagerTest, UnlockingMissionsOpensThemAllAndClosesItsPanelAfterAMoment) {
  openMenu();
  // The menu's start opens the first mission alone, so the check after the unlock covers missions
  // that really were shut.
  EXPECT_EQ(pref("OwnLevel0"), 1);
  EXPECT_EQ(pref("OwnLevel1"), 0);
  menu->unlocklevels();
  EXPECT_TRUE(allMissionsOpen());
  EXPECT_EQ(pref("Levels"), 1);
  // The key's absence is what counts, because ads are off as soon as it exists, even with the
  // value 0.
  EXPECT_FALSE(w->prefs().hasKey("removeAds"));
  // The two waits lie on either side of the 0.3 s closing: at 0.25 s panel and button are still
  // up, at 0.35 s both are gone.
  w.seconds(0.25);
  EXPECT_TRUE(levelPanel->activeSelf());
  EXPECT_TRUE(levelButton->activeSelf());
  w.seconds(0.1);
  EXPECT_FALSE(levelPanel->activeSelf());
  EXPECT_FALSE(levelButton->activeSelf());
  EXPECT_TRUE(everythingPanel->activeSelf());
  EXPECT_TRUE(everythingButton->activeSelf());
}

TEST_F(AdmanagerTest, UnlockingEverythingEndsThePaidOffAdsForGood) {
  // The controller has to be live before the menu opens, otherwise no banner could come up for the
  // unlock to take down.
  liveController();
  openMenu();
  AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
  w.frames(2);
  ASSERT_EQ(ads().presence(AdFormat::Banner), Presence::Shown);
  menu->UnlockEverything();
  EXPECT_TRUE(allMissionsOpen());
  EXPECT_EQ(pref("Levels"), 1);
  EXPECT_EQ(pref("Everything"), 1);
  EXPECT_EQ(pref("removeAds"), 1);
  // No frame has run since the unlock, so the banner must go within the call itself.
  EXPECT_EQ(ads().presence(AdFormat::Banner), Presence::None);
  w.seconds(0.35);
  for (engine::GameObject* o : {levelPanel, levelButton, everythingPanel, everythingButton})
    EXPECT_FALSE(o->activeSelf()) << o->name();
  // With the key now set, the menu's own hook must stay silent too.
  menu->InterAd();
  w.frames(2);
  EXPECT_EQ(interstitials, 0);
  // The next start of the menu keeps both buttons down.
  openMenu();
  EXPECT_FALSE(levelButton->activeSelf());
  EXPECT_FALSE(everythingButton->activeSelf());
}

TEST_F(AdmanagerTest, TheInterstitialHookAsksUnlessAdsWereRemoved) {
  liveController();
  openMenu();
  menu->InterAd();
  play(1);
  EXPECT_EQ(interstitials, 1);
  // Without this wait the pause alone could stop the second request, and the test would not show
  // that the key did it.
  play(6);  // past the pause between interstitials
  w->prefs().setInt("removeAds", 0);
  menu->InterAd();
  play(1);
  EXPECT_EQ(interstitials, 1);
}

TEST_F(AdmanagerTest, TheFreeModeMarkerFollowsTheGateKeyEveryFrame) {
  openMenu();
  EXPECT_TRUE(freeLock->activeSelf());  // no key: shut
  // The marker goes away from 5 upwards: 4 shows it, 5 hides it. The 0 after 12 checks that it
  // comes back, so its state is taken from the key each time and not kept from an earlier frame.
  for (auto [value, shown] : {std::pair{4, true}, {5, false}, {12, false}, {0, true}, {6, false}}) {
    w->prefs().setInt("FreeLock", value);
    w.frames(1);
    EXPECT_EQ(freeLock->activeSelf(), shown) << "FreeLock " << value;
  }
}

TEST_F(AdmanagerTest, WithoutACalendarOrAListTheMenuStillStarts) {
  // Replaces the full menu with one that has a single button; the mission list, the calendar and
  // both panels stay unset.
  builders["MainMenu"] = [this] {
    menu = obj("Menu")->addComponent<admanager>();
    menu->levelbutton = levelButton = obj("LevelButton");
  };
  openMenu();
  EXPECT_EQ(events(kMenuStart), 1);
  EXPECT_TRUE(levelButton->activeSelf());
  menu->unlocklevels();
  // The unlock is recorded even though there is no list whose missions it could open.
  EXPECT_EQ(pref("Levels"), 1);
  EXPECT_TRUE(w->log().contains("ads: no daily reward calendar in the menu"));
}

}  // namespace
}  // namespace heist
