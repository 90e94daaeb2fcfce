// The level controller: its start, the per-frame display, objectives and arrival view, and
// the button operations.
#include "level/inter.h"
#include "level/timer.h"

#include "level_fixture.h"
#include "platform/audio/audio_source.h"

namespace heist {
namespace {

class InterTest : public fixture::LevelTest {
 protected:
  // The controller is added last, when the objects its start routine looks up exist, and its
  // fields are filled before the first frame runs.
  void SetUp() override {
    records = obj("Records")->addComponent<gamemanager>();
    inv = interaction();
    playerObj = obj("Player", nullptr, "Player");
    start = obj("Start point");
    // Position and turn are unlike the player's own, so a test can tell whether the player was
    // really moved here.
    start->transform().setPosition({4, 0, 7});
    start->transform().setRotation(engine::Quat::euler(0, 90, 0));
    obj("End pos")->transform().setPosition({-3, 0, 2});
    hud = obj("HUD", nullptr, "Con");
    hud2 = obj("HUD2", nullptr, "Con2");
    exitPoint = obj("Exit");
    // The exit, the marks and the arrival view all start hidden, so any that shows later was
    // switched on by the controller.
    exitPoint->setActive(false);
    for (int k = 0; k < 3; ++k) {
      marks[k] = obj("Mark" + std::to_string(k + 1));
      marks[k]->setActive(false);
    }
    arrive = obj("Arrive");
    arrive->setActive(false);
    level = obj("Level")->addComponent<inter>();
    level->finalpoint = exitPoint;
    level->ob1 = marks[0];
    level->ob2 = marks[1];
    level->ob3 = marks[2];
    level->arrive = arrive;
  }
  gamemanager* records = nullptr;
  engine::InventoryManager* inv = nullptr;
  engine::GameObject *playerObj = nullptr, *start = nullptr, *hud = nullptr, *hud2 = nullptr;
  engine::GameObject* exitPoint = nullptr;
  engine::GameObject* marks[3] = {};
  engine::GameObject* arrive = nullptr;
  inter* level = nullptr;
};

TEST_F(InterTest, StartPlacesThePlayerAndOpensTheExitAfterNinePointOneSeconds) {
  frames(1);
  // Placement waits a little: it has not happened after one frame but has by 0.15 s more.
  EXPECT_NE(playerObj->transform().position().x, 4);
  seconds(0.15);
  EXPECT_NEAR(playerObj->transform().position().x, 4, 1e-5);
  EXPECT_NEAR(playerObj->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(exitPoint->transform().position().x, -3, 1e-5);
  EXPECT_FALSE(inter::instance);  // registered after the next second
  seconds(1.1);
  EXPECT_EQ(inter::instance.get(), level);
  // About 1.27 s have passed, so this reaches about 9.02 s and the 0.2 s below about 9.22 s; the
  // two checks enclose the opening at 9.1 s.
  seconds(9.0 - 1.25);
  EXPECT_FALSE(exitPoint->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(exitPoint->activeSelf());
}

TEST_F(InterTest, TutorialPanelForTheFirstTwoMissionsObjectivePanelAfter) {
  for (int mission : {1, 2}) {
    inter::instance.reset();  // the last mission's controller
    setPref("Mission", mission);
    engine::GameObject* tutorial = obj("Tutorial");
    engine::GameObject* objectives = obj("Objectives");
    tutorial->setActive(false);
    objectives->setActive(false);
    inter* l = obj("Level " + std::to_string(mission))->addComponent<inter>();
    l->tutorialpanel = tutorial;
    l->objpanel = objectives;
    seconds(1.2);
    EXPECT_EQ(tutorial->activeSelf(), mission <= 1) << mission;
    EXPECT_EQ(objectives->activeSelf(), mission > 1) << mission;
    if (mission == 1) {
      l->Objpanel();
      EXPECT_FALSE(tutorial->activeSelf());
      seconds(0.65);
      EXPECT_FALSE(objectives->activeSelf());
      seconds(0.1);
      EXPECT_TRUE(objectives->activeSelf());
    }
  }
}

TEST_F(InterTest, PauseStopsGameTimeFromTheNextFrameAndResumeRestoresIt) {
  engine::GameObject* pausePanel = obj("PausePanel");
  pausePanel->setActive(false);
  level->pausePanel = pausePanel;
  // The start routine needs this long to find the display that Pause hides and Resume shows again.
  seconds(1.2);
  level->Pause();
  EXPECT_FALSE(hud2->activeSelf());
  EXPECT_TRUE(pausePanel->activeSelf());
  // The panels change within the call itself, while the time scale is checked only after a frame
  // has applied it.
  frames(1);
  EXPECT_EQ(w->time().timeScale, 0);
  level->Resume();
  frames(1);
  EXPECT_EQ(w->time().timeScale, 1);
  EXPECT_TRUE(hud2->activeSelf());
  EXPECT_FALSE(pausePanel->activeSelf());
}

// The job's objectives come up 1.1 s into a mission: while the player reads them the level's
// time stands still (no clock, no guard, no exit opening), and it goes on once they go, unless
// the game was paused meanwhile.
TEST_F(InterTest, TimeStandsStillWhileTheObjectivesAreUpAndAPauseOutlastsThem) {
  setPref("Mission", 4);
  engine::GameObject* objectives = obj("Objectives");
  objectives->setActive(false);
  level->objpanel = objectives;
  level->stillWhileUp = {objectives, nullptr};  // a missing panel holds nothing
  seconds(1.2);
  ASSERT_TRUE(objectives->activeSelf());
  EXPECT_EQ(w->time().timeScale, 0);
  const double gameTime = w->time().time;
  seconds(20);
  EXPECT_EQ(w->time().time, gameTime) << "no game time passes while the player reads";
  EXPECT_FALSE(exitPoint->activeSelf());

  // Paused over the panel: closing the panel leaves the game paused.
  level->Pause();
  objectives->setActive(false);
  frames(2);
  EXPECT_EQ(w->time().timeScale, 0);
  level->Resume();
  frames(1);
  EXPECT_EQ(w->time().timeScale, 1);
  // The exit opens 9.1 s of play after the start, the reading left out.
  seconds(7.8);
  EXPECT_FALSE(exitPoint->activeSelf());
  seconds(0.3);
  EXPECT_TRUE(exitPoint->activeSelf());

  // Shown again (free mode's loot list is opened by a toggle), it stops time again.
  objectives->setActive(true);
  frames(1);
  EXPECT_EQ(w->time().timeScale, 0);
}

TEST_F(InterTest, SoundSwitchFollowsTheKeyEveryFrame) {
  frames(1);
  engine::AudioSource* early = obj("Radio")->addComponent<engine::AudioSource>();
  setPref("S_On", 1);
  frames(1);
  EXPECT_TRUE(early->mute());
  engine::AudioSource* late = obj("Late")->addComponent<engine::AudioSource>();
  frames(1);
  EXPECT_TRUE(late->mute());  // sources made later follow too
  setPref("S_On", 2);
  // One source is now muted and the other not. With the value 2 both must stay so, which would
  // show up either a mute or an unmute applied to all.
  late->setMute(false);
  frames(2);
  EXPECT_TRUE(early->mute());  // any other value leaves the sources as they are
  EXPECT_FALSE(late->mute());
  setPref("S_On", 0);
  frames(1);
  EXPECT_FALSE(early->mute());
}

TEST_F(InterTest, InventoryScreenHidesTheMovementButtons) {
  engine::GameObject* screen = obj("InventoryScreen");
  level->invnt2 = screen;
  engine::GameObject* buttons[4] = {obj("InvButton"), obj("Run"), obj("Crouch"), obj("Weapon")};
  level->inventory = buttons[0];
  level->run = buttons[1];
  level->crouch = buttons[2];
  level->weapon = buttons[3];
  // The screen was created active and nobody closed it, so the very first frame must hide the
  // buttons.
  frames(1);
  for (auto* b : buttons) EXPECT_FALSE(b->activeSelf()) << b->name();
  screen->setActive(false);
  frames(1);
  for (auto* b : buttons) EXPECT_TRUE(b->activeSelf()) << b->name();
}

TEST_F(InterTest, MarksFollowTheInventoryAndTheArrivalViewComesOnce) {
  seconds(1.2);  // the start routine has found the player and the display
  // Ring belongs to the second mark and Laptop to the first. Taking either also starts the wait of
  // about 1 s for the arrival view: the checks below fall at about 0.97 s and 1.07 s.
  hold(inv, {"Ring"});
  frames(1);
  EXPECT_TRUE(marks[1]->activeSelf());
  EXPECT_FALSE(marks[0]->activeSelf());
  seconds(0.95);
  EXPECT_FALSE(arrive->activeSelf());
  seconds(0.1);
  EXPECT_TRUE(arrive->activeSelf());
  EXPECT_FALSE(playerObj->activeSelf());
  EXPECT_FALSE(inv->gameObject().activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_TRUE(level->cam);

  seconds(0.2);
  // Closing is delayed too: the view is still up after 0.45 s and gone by 0.55 s, when the player,
  // the inventory and the display come back together.
  level->Cam();
  seconds(0.45);
  EXPECT_TRUE(arrive->activeSelf());
  seconds(0.1);
  EXPECT_FALSE(arrive->activeSelf());
  EXPECT_TRUE(playerObj->activeSelf());
  EXPECT_TRUE(inv->gameObject().activeSelf());
  EXPECT_TRUE(hud->activeSelf());

  hold(inv, {"Laptop"});
  // Twice the arrival delay, so a second view would have had time to appear.
  seconds(2);
  EXPECT_FALSE(arrive->activeSelf());  // once per level
  EXPECT_TRUE(marks[0]->activeSelf());

  // A drop with items still held takes the mark off at the next check.
  ASSERT_TRUE(inv->drop("Laptop"));
  frames(1);
  EXPECT_FALSE(marks[0]->activeSelf());
  EXPECT_EQ(engine::InteractionManager::instance->dropMarker->name(), "Level");
}

// The arrival view's faults: Continue pressed at once must not bring the view back, a view
// that hides the player while the start routine looks it up must not lose the player, and
// Continue over a lost level must not bring the player and the display back.
TEST_F(InterTest, ContinuePressedAtOnceKeepsTheViewAway) {
  seconds(1.2);
  hold(inv, {"Ring"});
  // The view comes about 1 s after the pick-up, so Cam below is called within about a tenth of a
  // second of its showing.
  seconds(1.1);
  ASSERT_TRUE(arrive->activeSelf());
  level->Cam();
  seconds(0.6);
  ASSERT_FALSE(arrive->activeSelf());
  // Longer than the arrival delay, so a view brought back by a routine still running would be seen
  // here.
  seconds(2);
  EXPECT_FALSE(arrive->activeSelf());
  EXPECT_TRUE(playerObj->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
}

TEST_F(InterTest, AnItemTakenInTheFirstMomentsDoesNotLoseThePlayer) {
  // Taken at once, the view comes at 1.05 s, just before the start routine's look-up at 1.1 s.
  frames(3);
  hold(inv, {"Ring"});
  seconds(1.2);
  ASSERT_TRUE(arrive->activeSelf());
  ASSERT_FALSE(playerObj->activeSelf());
  // The player is inactive by the time of the look-up, yet the controller must still hold it, or
  // Cam would have nothing to show again.
  EXPECT_EQ(level->player.get(), playerObj);
  level->Cam();
  seconds(0.6);
  EXPECT_TRUE(playerObj->activeSelf());
}

TEST_F(InterTest, ContinueOverALostLevelLeavesThePlayerAndTheDisplayAway) {
  seconds(1.2);
  hold(inv, {"Ring"});
  seconds(1.1);
  ASSERT_TRUE(arrive->activeSelf());
  auto* clock = obj("Timer")->addComponent<Timer>();
  // Less than one frame of 1/60 s, about 0.017, so the clock runs out almost at once while the
  // arrival view is still open.
  clock->currentTime = 0.01f;
  frames(3);
  ASSERT_TRUE(clock->is_on);
  // Cam must still close the view, but as the level is lost it may not restore what the view and
  // the loss have hidden.
  level->Cam();
  seconds(0.6);
  EXPECT_FALSE(arrive->activeSelf());
  EXPECT_FALSE(playerObj->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(hud2->activeSelf());
}

TEST_F(InterTest, MissionZeroHoldingNothingOfTheTableLeavesMarksAlone) {
  hold(inv, {"Vase"});
  // Well past the 1 s after which a matching item would have brought the arrival view.
  seconds(2);
  for (auto* m : marks) EXPECT_FALSE(m->activeSelf());
  EXPECT_FALSE(arrive->activeSelf());
}

TEST_F(InterTest, SellBanksEachNamedEntryAndEmptiesTheInventory) {
  frames(1);
  hold(inv, {"Laptop", "Ring", "Ring", ""});
  // Fetched before the sale, which empties the list. Afterwards the pointer is only compared with
  // others, never followed, because its object is gone by then.
  engine::GameObject* unnamed = inv->items().back().object.get();
  level->sell();
  EXPECT_EQ(pref("Laptop"), 1);
  // Each entry adds one to the count under its name, so two rings give 2 and the single laptop 1.
  EXPECT_EQ(pref("Ring"), 2);
  EXPECT_FALSE(w->prefs().hasKey(""));
  EXPECT_TRUE(inv->items().empty());
  // The list is empty as soon as sell returns; the objects themselves are looked for only after a
  // frame has removed them.
  frames(1);
  EXPECT_TRUE(w->objectsNamed("Laptop").empty());
  EXPECT_TRUE(std::find(w->objectsNamed("").begin(), w->objectsNamed("").end(), unnamed) ==
              w->objectsNamed("").end());
}

TEST_F(InterTest, LeavingEmptiesTheInventoryAndLoadsTheScene) {
  frames(1);
  hold(inv, {"Laptop", "Ring"});
  // Leaving from the pause is the harder case: LoadLevel has to set game time running again, which
  // is checked before any further frame, while the scene changes in the next one.
  level->Pause();
  frames(1);
  level->LoadLevel("MainMenu");
  EXPECT_TRUE(inv->items().empty());
  EXPECT_EQ(w->time().timeScale, 1);
  frames(1);
  EXPECT_TRUE(w->objectsNamed("Laptop").empty());
  EXPECT_EQ(w->activeSceneName(), "MainMenu");
}

TEST_F(InterTest, MainMenuLeavesByBuildIndex) {
  frames(1);
  hold(inv, {"Tv"});
  // The index 1 must lead to the same scene that the test above reaches by name.
  level->MainMenu(1);
  EXPECT_TRUE(inv->items().empty());
  frames(1);
  EXPECT_EQ(w->activeSceneName(), "MainMenu");
}

TEST_F(InterTest, InterstitialHooksAndWinAd) {
  level->WinAd();
  EXPECT_EQ(pref("WinAd"), 1);
  // This only records a request to quit, so the test goes on and can read it.
  level->exit();
  EXPECT_TRUE(w->app().quitRequested());
}

// Restart reloads the scene 0.2 s later: the reload builds a fresh level with the player
// back on the start point and nothing carried.
class RestartTest : public fixture::LevelTest {};

TEST_F(RestartTest, ReloadsWithAnEmptyInventoryAndThePlayerOnTheStartPoint) {
  // Kept in the fixture so that the reload can build the same level again; the first level is
  // built by the direct call below.
  build = [this] {
    interaction();
    engine::GameObject* p = obj("Player", nullptr, "Player");
    // Away from the start point at (1, 0, 1), so an x of 1 at the end shows that the fresh level's
    // start routine has run.
    p->transform().setPosition({9, 0, 9});
    obj("Start point")->transform().setPosition({1, 0, 1});
    obj("Level")->addComponent<inter>();
    item("Laptop");
  };
  build();
  frames(1);
  seconds(1.3);
  ASSERT_TRUE(inter::instance);
  auto* inventory = w->findObjectOfType<engine::InventoryManager>();
  // The reference turns empty when the inventory is destroyed, which a plain pointer could not
  // show.
  engine::Ref<engine::InventoryManager> old(inventory);
  ASSERT_TRUE(inventory->pickUp(*w->find("Laptop")));
  inter* level = inter::instance.get();
  // Restarting from the pause shows that the 0.2 s wait passes although game time stands still,
  // and that the scale is back at 1 afterwards.
  level->Pause();
  frames(1);
  level->Restart();
  seconds(0.15);
  EXPECT_TRUE(old);  // not yet
  seconds(0.1);
  EXPECT_FALSE(old);
  // Everything fetched before the reload is gone with the old level, so the inventory has to be
  // looked up again.
  auto* fresh = w->findObjectOfType<engine::InventoryManager>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->items().empty());
  EXPECT_EQ(w->time().timeScale, 1);
  // Time for the new start routine, which places the player within about 0.17 s of its start.
  seconds(0.2);
  EXPECT_NEAR(w->findWithTag("Player")->transform().position().x, 1, 1e-5);
}

class OtherSceneTest : public fixture::LevelTest {
 public:
  // Only the scene name differs from the other tests here; it is what must keep the marks and the
  // arrival view from working.
  OtherSceneTest() : LevelTest("Free mode") {}
};

TEST_F(OtherSceneTest, OutsideTheCareerSceneNoMarkChanges) {
  engine::InventoryManager* inv = interaction();
  engine::GameObject* mark = obj("Mark");
  mark->setActive(false);
  inter* level = obj("Level")->addComponent<inter>();
  // One object stands for all three marks, so a change to any of them would show. In the career
  // scene the laptop held below would switch on the first.
  level->ob1 = level->ob2 = level->ob3 = mark;
  hold(inv, {"Laptop"});
  seconds(2);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_FALSE(level->cam);
}

}  // namespace
}  // namespace heist
