// The main menu: its start sequence and frame step, the quality steps, new game and its
// failure, the scene jumps, the rewarded bonus and unlocks, and the small controls.
#include "shell/fpe_main_menu.h"

#include "ads/admanager.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/back_key_action.h"
#include "platform/kits/menu_button.h"
#include "platform/kits/rate_popup.h"
#include "platform/kits/save_load_manager.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "shell/save_held_notice.h"

namespace heist {
namespace {

// Runs FPEMainMenu in a menu scene built in code and judges it by the saved preferences, the
// active state of its objects and the active scene. The constructor stores a builder that runs at
// each load and fills the pointers below, so they are null until open(). Preferences meant for the
// menu's start are therefore set before open(), and later ones are picked up by its frame step. No
// ad is played: a test asks for one through a menu method and then calls GiveReward itself, as a
// paid ad would.
class MainMenuTest : public fixture::MenuTest {
 protected:
  MainMenuTest() {
    setPref("PrivacyPolicySet", 1);  // the player accepted: analytics may be sent
    builders["MainMenu"] = [this] {
      obj("EventSystem")->addComponent<engine::EventSystem>();
      engine::GameObject* save = obj("SaveLoad");
      save->setTag("Save");
      saveLoad = save->addComponent<engine::SaveLoadManager>();
      for (int i = 0; i < 2; ++i)
        sources.push_back(obj("Music" + std::to_string(i))->addComponent<engine::AudioSource>());
      engine::GameObject* root = obj("Menu");
      if (withKitMenu) {
        engine::GameObject* canvas = obj("MenuCanvas", root);
        for (const char* n : {"NewGameButton", "ContinueGameButton", "QuitGameButton"})
          obj(n, canvas)->addComponent<engine::MenuButton>();
        engine::GameObject* panel = obj("NewGameConfirmationPanel", canvas);
        obj("Yes", panel)->addComponent<engine::MenuButton>();
        obj("No", panel)->addComponent<engine::MenuButton>();
        // The panel starts hidden with its two buttons inside, so the menu has to find them under
        // an inactive object and leave it hidden afterwards.
        panel->setActive(false);
      }
      menu = root->addComponent<FPEMainMenu>();
      error = obj("Error")->addComponent<engine::Text>();
      menu->errorText = error;
      lock = obj("SafeHouseLock");
      menu->safeHouselock = lock;
      freeLock = obj("FreeModeLock");
      // The marker's one owner is the menu's ads component; the menu's paid unlock feeds it.
      obj("MenuAds")->addComponent<admanager>()->freemodelock = freeLock;
      menu->tp = obj("LockMessage");
      menu->tp->setActive(false);
      on = obj("SoundOn");
      off = obj("SoundOff");
      menu->soundon = on;
      menu->soundoff = off;
      // Walks over the addresses of the three members, so assigning through q fills low, medium
      // and high themselves and not copies of them.
      for (auto** q : {&low, &medium, &high}) *q = obj("Quality");
      menu->low = low;
      menu->medium = medium;
      menu->high = high;
    };
  }
  // The frame after the load lets the menu's start code run before a test looks at the result.
  void open() {
    load("MainMenu");
    frames(1);
  }
  // Read by the builder during the load, so a test that wants no canvas must clear it before
  // open().
  bool withKitMenu = true;
  FPEMainMenu* menu = nullptr;
  engine::SaveLoadManager* saveLoad = nullptr;
  engine::Text* error = nullptr;
  std::vector<engine::AudioSource*> sources;
  engine::GameObject *lock = nullptr, *on = nullptr, *off = nullptr, *freeLock = nullptr;
  engine::GameObject *low = nullptr, *medium = nullptr, *high = nullptr;
};

TEST_F(MainMenuTest, StartReadsTheKeysAndFindsTheKitsButtons) {
  // 1 means muted here, and 0 means sound on: with 1 the sources are silent and the off marker
  // shows.
  setPref("S_On", 1);
  // The steps count from 0, so 1 picks the middle indicator and hides low and high.
  setPref("Graphic", 1);
  setPref("t9", 1);
  open();
  for (auto* s : sources) EXPECT_TRUE(s->mute());
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_EQ(menu->q, 1);
  EXPECT_FALSE(low->activeSelf());
  EXPECT_TRUE(medium->activeSelf());
  EXPECT_FALSE(high->activeSelf());
  ASSERT_TRUE(menu->menuCanvas);
  EXPECT_EQ(menu->newGameButton->gameObject().name(), "NewGameButton");
  EXPECT_EQ(menu->quitGameButton->gameObject().name(), "QuitGameButton");
  ASSERT_EQ(menu->newGameConfirmationButtons.size(), 2u);
  EXPECT_FALSE(menu->newGameConfirmationPanel->activeSelf());  // shown only to collect
}

TEST_F(MainMenuTest, WithoutTheKitsCanvasTheRestOfTheMenuStillWorks) {
  withKitMenu = false;
  open();
  EXPECT_FALSE(menu->menuCanvas);
  EXPECT_TRUE(lock->activeSelf());  // "t9" absent: locked
  EXPECT_TRUE(on->activeSelf());
  menu->mute();
  EXPECT_EQ(pref("S_On"), 1);
  menu->confirmStartNewGame();  // no panel to show: straight to a new game
  // A scene change is not immediate; the tests give it two frames before asking for the active
  // scene's name.
  frames(2);
  EXPECT_EQ(w->activeSceneName(), "CareerMode");
}

TEST_F(MainMenuTest, ASoundChangeMadeElsewhereReachesTheMenuWithinAFrame) {
  open();
  setPref("S_On", 1);
  frames(1);
  for (auto* s : sources) EXPECT_TRUE(s->mute());
  menu->Unmute();
  EXPECT_EQ(pref("S_On"), 0);
  // No frame has run since Unmute, so this shows that the method changes the sources and markers
  // itself and does not leave them to the frame step.
  for (auto* s : sources) EXPECT_FALSE(s->mute());
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  setPref("S_On", 7);  // neither on nor off: the sources are left alone
  frames(1);
  for (auto* s : sources) EXPECT_FALSE(s->mute());
  w->destroy(&sources[0]->gameObject());
  // Lets the destruction complete, so mute() meets a list entry whose source is gone.
  frames(1);
  menu->mute();  // a destroyed source is skipped
  EXPECT_TRUE(sources[1]->mute());
}

TEST_F(MainMenuTest, QualityStepsStopAtBothEnds) {
  open();
  menu->pre();
  EXPECT_FALSE(w->prefs().hasKey("Graphic"));  // at low nothing happens
  // From 0 the three calls give 1, 2 and 2: the last one stops at the top step.
  for (int i = 0; i < 3; ++i) menu->nxt();
  EXPECT_EQ(menu->q, 2);
  EXPECT_EQ(pref("Graphic"), 2);
  // The indicators follow q in the frame step, not in nxt(), so a frame is needed before they can
  // be checked.
  frames(1);
  EXPECT_TRUE(high->activeSelf());
  EXPECT_FALSE(medium->activeSelf());
  menu->pre();
  EXPECT_EQ(pref("Graphic"), 1);
  menu->q = 9;  // an unknown choice leaves the indicators as they are
  frames(1);
  // pre() had stepped down to 1, but no frame ran before q became 9, so the last choice drawn is
  // still high.
  EXPECT_TRUE(high->activeSelf());
}

TEST_F(MainMenuTest, NewGameWithoutASavedGameStartsAtOnce) {
  open();
  menu->confirmStartNewGame();
  // Checked before any frame runs, while the menu scene and its panel still exist.
  EXPECT_FALSE(menu->newGameConfirmationPanel->activeSelf());
  frames(2);
  EXPECT_EQ(w->activeSceneName(), "CareerMode");
}

TEST_F(MainMenuTest, NewGameOverASavedGameAsksFirstAndSelectsTheLastAnswer) {
  open();
  ASSERT_TRUE(saveLoad->saveGame());
  ASSERT_TRUE(saveLoad->savedGameExists());
  menu->confirmStartNewGame();
  EXPECT_TRUE(menu->newGameConfirmationPanel->activeSelf());
  auto* events = engine::EventSystem::current(w.world());
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->selectedGameObject(), &menu->newGameConfirmationButtons.back()->gameObject());
  menu->hideNewGameConfirmationDialog();
  EXPECT_FALSE(menu->newGameConfirmationPanel->activeSelf());
  // Gives a wrongly queued scene change time to show itself: neither asking nor hiding the
  // question may start a game.
  frames(2);
  EXPECT_EQ(w->activeSceneName(), "MainMenu");
  // Copied before the scene change, so the last check does not depend on saveLoad outliving the
  // menu scene.
  const std::filesystem::path saved = saveLoad->savedGamePath();
  // Skips the question: the saved game is removed and the new one starts, as the confirming answer
  // would have it.
  menu->startNewGame();
  frames(2);
  EXPECT_EQ(w->activeSceneName(), "CareerMode");
  EXPECT_FALSE(std::filesystem::exists(saved));
}

TEST_F(MainMenuTest, ANewGameThatCannotDiscardTheSaveShowsTheMessageAndStays) {
  open();
  // A folder with content where the saved game should be cannot be removed.
  std::filesystem::create_directories(saveLoad->savedGamePath() / "inside");
  // The saved game has to be discarded before the scene is changed, so a failed removal leaves the
  // player in the menu with the message.
  menu->startNewGame();
  frames(2);
  EXPECT_EQ(w->activeSceneName(), "MainMenu");
  EXPECT_EQ(error->text, "Something went wrong. Do you have read/write permissions to '" +
                             w.dir().string() + "'?");
}

TEST_F(MainMenuTest, SceneJumpsUseTheBuildIndexGiven) {
  open();
  menu->freemode(5);
  frames(2);
  EXPECT_EQ(w->activeSceneName(), "Safehouse");
}

struct RewardCase {
  // Becomes the end of the test's name, so it must be unique in the table and use just letters,
  // digits and underscores.
  const char* what;
  const char* request;  // the control that asks for the ad
  // Preferences set after the menu has started; those in after are compared once the reward has
  // been paid.
  std::vector<std::pair<const char*, int>> before;
  std::vector<std::pair<const char*, int>> after;
  // Refers to the safehouse marker, not to the free mode overlay.
  bool lockShown;
};

class RewardTest : public MainMenuTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, APaidRewardSettlesEveryPendingFlagInOrder) {
  const RewardCase& c = GetParam();
  open();
  // Written after open(), so a correct total shows that the menu reads the saved values when it is
  // asked or paid, not ones kept from its start.
  for (auto& [k, v] : c.before) setPref(k, v);
  std::string why;
  ASSERT_TRUE(w->registry().call(*menu, c.request, {}, why)) << why;
  EXPECT_TRUE(menu->rewarding);
  menu->GiveReward();
  menu->GiveReward();  // a second call without a request pays nothing
  EXPECT_FALSE(menu->rewarding);
  // A double payment would show here: the plain bonus would leave 600 coins instead of 300.
  for (auto& [k, v] : c.after) EXPECT_EQ(pref(k), v) << k;
  EXPECT_EQ(lock->activeSelf(), c.lockShown);
}

// With 50 coins and Rewarded set, the payment adds 300 for the bonus and 600 for the older flag,
// giving 950, and clears both flags. The free mode unlock writes a fixed 6, so a stored 12 goes
// down to 6. In the last row 2147483600 + 300 passes the int range and stops at 2147483647.
const RewardCase kRewards[] = {
    {"Bonus", "rewardedvideo", {}, {{"Coins", 300}, {"RewardedVideo", 0}}, true},
    {"BonusWithOwed600",
     "rewardedvideo",
     {{"Coins", 50}, {"Rewarded", 1}},
     {{"Coins", 950}, {"RewardedVideo", 0}, {"Rewarded", 0}},
     true},
    {"Safehouse",
     "UnlockSafeHouseAd",
     {},
     {{"t9", 1}, {"SafeHouseUnlock", 0}, {"Coins", 0}},
     false},
    {"FreeModeEvenAboveSix",
     "FreeModeUnlockAd",
     {{"FreeLock", 12}},
     {{"FreeLock", 6}, {"FreeModeUnlock", 0}},
     true},
    {"CoinsSaturate", "rewardedvideo", {{"Coins", 2147483600}}, {{"Coins", 2147483647}}, true},
};
INSTANTIATE_TEST_SUITE_P(Flags, RewardTest, ::testing::ValuesIn(kRewards),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MainMenuTest, TheBonusIsReportedAndAnUnpaidRequestStaysOwed) {
  open();
  menu->rewardedvideo();
  EXPECT_EQ(pref("RewardedVideo"), 1);  // written before the ad is asked for
  menu->GiveReward();
  EXPECT_EQ(events("ga resource source \"Currency\" 300 \"Rewarded Video\" \"Coins\""), 1);
  menu->UnlockSafeHouseAd();
  load("MainMenu");  // the ad never paid; the next menu instance owes nothing itself
  frames(1);
  // rewarding belongs to the menu instance and is false on this new one, so the call pays nothing
  // even though the old request's flag is still saved as 1.
  menu->GiveReward();
  EXPECT_EQ(pref("SafeHouseUnlock"), 1);
  EXPECT_TRUE(lock->activeSelf());
}

// A rewarded bonus paid while the settings store cannot save (the place of its log taken, as a
// full disk refuses it): the cash is the player's at once, a line over the screen says it is
// not saved yet and what closing the game would cost, and once the store can write again the
// cash reaches it and the line goes.
TEST_F(MainMenuTest, ABonusPaidWhileTheStoreCannotSaveIsSaidAndReachesTheStoreOnceItCan) {
  const std::filesystem::path store = w.dir() / "prefs.sqlite3";
  ASSERT_TRUE(w->prefs().open(store, w->log()));
  w->prefs().setInt("Coins", 40);
  w->prefs().close();
  std::filesystem::create_directories(w.dir() / "prefs.sqlite3-wal" / "taken");
  w->prefs().setRetryInterval(std::chrono::milliseconds(0));
  EXPECT_FALSE(w->prefs().open(store, w->log()));
  installSaveHeldNotice(w.world());
  open();
  auto* notice = w->findObjectOfType<SaveHeldNotice>(true);
  ASSERT_NE(notice, nullptr);
  engine::GameObject* strip = notice->strip.get();
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->activeSelf()) << "nothing waits yet";

  menu->rewardedvideo();
  menu->GiveReward();
  EXPECT_EQ(pref("Coins"), 340);
  frames(2);
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_EQ(strip->transform().find("Words")->gameObject().getComponent<engine::Text>()->text,
            SaveHeldNotice::kWords);
  load("MainMenu");  // it goes with the player from screen to screen
  frames(2);
  EXPECT_TRUE(strip->activeSelf());

  std::filesystem::remove_all(w.dir() / "prefs.sqlite3-wal");
  frames(2);
  EXPECT_FALSE(strip->activeSelf());
  w->prefs().close();
  engine::PrefsStore reread;
  ASSERT_TRUE(reread.open(store, w->log()));
  EXPECT_EQ(reread.getInt("Coins"), 340);
  EXPECT_EQ(reread.getInt("RewardedVideo"), 0);
}

TEST_F(MainMenuTest, TheFreeModeOverlayFollowsTheGateKeyEveryFrame) {
  open();
  EXPECT_TRUE(freeLock->activeSelf());  // no key: shut
  // The key rises and falls while the menu is up: the overlay shows exactly below 5.
  for (auto [value, shown] : {std::pair{4, true}, {5, false}, {12, false}, {0, true}, {6, false}}) {
    setPref("FreeLock", value);
    frames(1);
    EXPECT_EQ(freeLock->activeSelf(), shown) << "FreeLock " << value;
  }
  setPref("FreeLock", 0);
  frames(1);
  menu->FreeModeUnlockAd();
  menu->GiveReward();
  // The payment sets FreeLock to 6, which is past the limit of 5, and the overlay picks that up in
  // its next frame step.
  frames(1);
  EXPECT_FALSE(freeLock->activeSelf());  // the paid unlock opens it within a frame
}

TEST_F(MainMenuTest, APaidSafehouseUnlockStaysOpenOnTheNextLoad) {
  open();
  menu->UnlockSafeHouseAd();
  menu->GiveReward();
  // Runs the builder again, so lock now points to a new marker that is active until the menu's
  // start finds the saved t9.
  load("MainMenu");
  frames(1);
  EXPECT_FALSE(lock->activeSelf());
}

TEST_F(MainMenuTest, SmallControls) {
  w.set("menu-more-games-address=https://example.org/more");
  open();
  menu->SafeHouseLock();
  EXPECT_TRUE(menu->tp->activeSelf());
  menu->Tp_off();
  EXPECT_FALSE(menu->tp->activeSelf());
  menu->RemoveAD();
  EXPECT_EQ(pref("removeAds"), 1);
  menu->Moregames();
  ASSERT_EQ(w->app().openedUrls().size(), 1u);
  EXPECT_EQ(w->app().openedUrls()[0], "https://example.org/more");
  auto* popup = obj("Rate")->addComponent<engine::RatePopup>();
  frames(1);
  menu->Rateus();  // shown now, whatever its own conditions say
  EXPECT_TRUE(popup->showing());
  // The back key dismisses the dialog first ("Later"), and quits from the bare menu.
  for (int press = 0; press < 2; ++press) {
    EXPECT_FALSE(w->app().quitRequested());
    w->input().setKey("escape", true);
    frames(1);
    w->input().setKey("escape", false);
    frames(1);
    EXPECT_FALSE(popup->showing());
  }
  EXPECT_TRUE(w->app().quitRequested());
}

// The back key on a phone closes the panel on top, one press a panel; it leaves the game only
// from the bare menu.
TEST_F(MainMenuTest, TheBackKeyClosesThePanelOnTopAndQuitsOnlyFromTheBareMenu) {
  open();
  engine::GameObject* list = obj("MissionList");
  engine::GameObject* objectives = obj("ObjectivePanel");
  // Each panel presses its close control on the back key, as the menu scene binds them.
  auto closer = [&](engine::GameObject* panel) {
    auto* b = obj("Close", panel)->addComponent<engine::Button>();
    b->onClick.addListener([panel] { panel->setActive(false); });
    auto* back = panel->addComponent<engine::BackKeyAction>();
    back->onBack.calls.push_back(
        engine::Call{engine::Ref<engine::GameObject>(&b->gameObject()), "Button", "Press", {}});
  };
  list->setActive(false);
  objectives->setActive(false);
  closer(list);
  closer(objectives);
  list->setActive(true);
  frames(1);
  objectives->setActive(true);
  auto press = [&] {
    w->input().setKey("escape", true);
    frames(1);
    w->input().setKey("escape", false);
    frames(1);
  };
  press();
  EXPECT_FALSE(objectives->activeSelf());
  EXPECT_TRUE(list->activeSelf());
  EXPECT_FALSE(w->app().quitRequested());
  press();
  EXPECT_FALSE(list->activeSelf());
  EXPECT_FALSE(w->app().quitRequested());
  press();
  EXPECT_TRUE(w->app().quitRequested());
}

}  // namespace
}  // namespace heist
