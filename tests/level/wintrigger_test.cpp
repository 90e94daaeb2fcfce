// The exit zone: who may win, the banked loot, the star count and its records, carried
// cash, the reports, and the rewarded bonus.
#include "level/wintrigger.h"

#include "guards/follow.h"
#include "guards/stealth_record.h"
#include "level/cash_count_up.h"
#include "level/star_pop.h"
#include "level/timer.h"
#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/selectable.h"

#include <limits>

#include "level_fixture.h"
#include "platform/physics/capsule_collider.h"

namespace heist {
namespace {

class WinTest : public fixture::LevelTest {
 protected:
  void SetUp() override {
    obj("Records")->addComponent<gamemanager>();
    inv = interaction();
    playerObj = obj("Player", nullptr, "Player");
    playerCollider = playerObj->addComponent<engine::CapsuleCollider>();
    hud = obj("HUD", nullptr, "Con");
    obj("ObjectPickupLocation");
    panel = obj("WinPanel");
    panel->setActive(false);
    panel->transform().setLocalScale(engine::Vec3::zero());
    for (int i = 0; i < 3; ++i) starImages.push_back(obj("Star" + std::to_string(i + 1)));
    guard = obj("Guard");
    trigger = obj("Exit")->addComponent<wintrigger>();
    trigger->winpanel = panel;
    trigger->Ai = {guard};
    for (auto* s : starImages) trigger->stars.push_back(s);
    frames(2);
  }
  // The player walks into the zone; the win routine then waits 5 s of real time, shows the
  // panel and its stars and, once they have been seen, ends.
  void enter() { trigger->OnTriggerEnter(*playerCollider); }
  void win() {
    enter();
    seconds(5 + 1.5 + wintrigger::kSeenInFullSeconds + 0.5);
  }

  engine::InventoryManager* inv = nullptr;
  engine::GameObject *playerObj = nullptr, *hud = nullptr, *panel = nullptr, *guard = nullptr;
  engine::CapsuleCollider* playerCollider = nullptr;
  std::vector<engine::GameObject*> starImages;
  wintrigger* trigger = nullptr;
};

// A refused entry must not use the exit up: the same trigger wins once a Vase is held.
TEST_F(WinTest, AnEmptyInventoryWinsNothingALaterEntryWithAnItemDoes) {
  enter();
  seconds(6);
  EXPECT_TRUE(playerObj->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  hold(inv, {"Vase"});
  enter();
  EXPECT_FALSE(playerObj->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(guard->activeSelf());
  EXPECT_FALSE(inv->gameObject().activeSelf());
  seconds(4.9);
  EXPECT_FALSE(panel->activeSelf());  // the routine waits 5 s of real time
  seconds(0.3);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(WinTest, AnExitOpenedWhileThePlayerWasHiddenStillWins) {
  // The exit opens during the arrival view: player, display and inventory hidden at its start.
  engine::GameObject* late = obj("LateExit");
  late->setActive(false);
  auto* exit = late->addComponent<wintrigger>();
  exit->winpanel = panel;
  // The exit from SetUp already holds the instance, and a second one would not register. Clearing
  // it lets the late exit take its place.
  wintrigger::instance = {};
  playerObj->setActive(false);
  hud->setActive(false);
  inv->gameObject().setActive(false);
  late->setActive(true);
  frames(2);
  // Confirms that the start really missed the hidden inventory, so the entry below can only win by
  // looking it up again.
  EXPECT_FALSE(exit->inventoryManagerScript);
  playerObj->setActive(true);
  hud->setActive(true);
  inv->gameObject().setActive(true);
  hold(inv, {"Laptop"});
  exit->OnTriggerEnter(*playerCollider);
  EXPECT_FALSE(playerObj->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(inv->gameObject().activeSelf());
  seconds(5.2);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(WinTest, ACaughtOrTimedOutPlayerCannotWinAfterwards) {
  hold(inv, {"Laptop"});
  auto* chaser = obj("Chaser")->addComponent<follow>();
  chaser->on = true;  // caught a moment ago
  enter();
  seconds(6);
  EXPECT_TRUE(playerObj->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  // Clears the catch, leaving the expired time as the only reason to refuse the next entry.
  chaser->on = false;
  auto* clock = obj("Timer")->addComponent<Timer>();
  // Less than one frame of 1/60 s, so the time is up almost at once.
  clock->currentTime = 0.01f;
  frames(3);
  ASSERT_TRUE(clock->is_on);
  enter();
  seconds(6);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(WinTest, OnlyThePlayerWins) {
  // With a Laptop held, the collider's owner is the only thing that can refuse this win.
  hold(inv, {"Laptop"});
  engine::GameObject* other = obj("Crate");
  trigger->OnTriggerEnter(*other->addComponent<engine::CapsuleCollider>());
  seconds(6);
  EXPECT_FALSE(panel->activeSelf());
}

struct StarCase {
  const char* what;
  int mission;
  std::vector<const char*> items;
  int stars;
};
// Names the case in GoogleTest's output in place of its raw bytes.
void PrintTo(const StarCase& c, std::ostream* os) {
  *os << c.what;
}

// WinTest already derives from GoogleTest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StarCount : public WinTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarCount, StarsRecordsAndNextMission) {
  const StarCase& c = GetParam();
  setPref("Mission", c.mission);
  for (const char* n : c.items) hold(inv, {n});
  win();
  EXPECT_EQ(trigger->star, c.stars);
  const std::string starKey = "star" + std::to_string(c.mission);
  const std::string nextKey = "OwnLevel" + std::to_string(c.mission + 1);
  EXPECT_EQ(pref(starKey), c.stars);
  EXPECT_EQ(pref(nextKey), c.stars > 0 ? 1 : 0);
  // A missing key also reads as 0, so hasKey is what shows that a win without stars writes no
  // record at all.
  EXPECT_EQ(w->prefs().hasKey(starKey), c.stars > 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(starImages[i]->activeSelf(), i < c.stars) << i;
  // The completion is reported whatever the stars.
  const std::string m = std::to_string(c.mission + 1);
  EXPECT_EQ(events("ga progression complete \"Career Mode\" \"Mission" + m + "\" \"Complete\""), 1);
}

// Stars count objectives met, not items: two Paintings give 1, and so do a Ring and a Necklace in
// mission 5, where both names belong to the second objective. Mission 16 still writes OwnLevel17,
// although the table has no row 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarCount,
    ::testing::Values(StarCase{"two of three objectives", 1, {"Necklace", "Camera"}, 2},
                      StarCase{"one objective held twice", 1, {"Painting", "Painting"}, 1},
                      StarCase{"both names of one objective", 5, {"Ring", "Necklace"}, 1},
                      StarCase{"all three", 0, {"Tv", "Laptop", "Ring"}, 3},
                      StarCase{"no objective items", 2, {"Vase", "Cash"}, 0},
                      StarCase{"the last mission opens one past the table", 16, {"Watch"}, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Each Cash is worth 200 coins: three make 600, and 50 + 600 = 650. The Laptop adds one to the 2
// already banked, while the Cash count returns to 0 once converted.
TEST_F(WinTest, BanksEveryItemAndTurnsCashIntoCoins) {
  setPref("Coins", 50);
  setPref("Laptop", 2);
  hold(inv, {"Cash", "Laptop", "Cash", "Cash"});
  win();
  EXPECT_EQ(pref("Laptop"), 3);
  EXPECT_EQ(pref("Cash"), 0);
  EXPECT_EQ(pref("Coins"), 650);
  EXPECT_EQ(events("ga resource source \"Currency\" 600 \"Cash\" \"Coins\""), 1);
  EXPECT_EQ(inv->items().size(), 4u);  // banking leaves the inventory as it is
}

TEST_F(WinTest, CashNearTheTopOfTheRangeSaturates) {
  setPref("Coins", std::numeric_limits<int>::max() - 100);
  setPref("Cash", 20'000'000);  // × 200 is past the 32-bit range on its own
  // The Vase only makes the win possible and adds no cash. The stored 20,000,000 Cash would be
  // worth 4,000,000,000 coins, so the product needs a wider type before the sum is capped.
  hold(inv, {"Vase"});
  win();
  EXPECT_EQ(pref("Coins"), std::numeric_limits<int>::max());
  EXPECT_EQ(pref("Cash"), 0);
}

// The star record is the latest result, not the best: one Flute replaces 3 with 1. The next
// mission opens all the same, since one star is enough.
TEST_F(WinTest, ALaterWinWithFewerStarsLowersThem) {
  setPref("Mission", 3);
  setPref("star3", 3);
  hold(inv, {"Flute"});
  win();
  EXPECT_EQ(pref("star3"), 1);
  EXPECT_EQ(pref("OwnLevel4"), 1);
}

TEST_F(WinTest, WhatTheWinEarnsIsWrittenTheMomentTheExitTakesThePlayer) {
  // A player who leaves the panel as soon as it works keeps every star and the next mission.
  setPref("Mission", 0);
  hold(inv, {"Tv", "Laptop", "Ring", "Cash"});
  // Only the entry runs, with no time passing, so the values checked next cannot come from the
  // delayed part of the win.
  enter();
  EXPECT_EQ(pref("star0"), 3);
  EXPECT_EQ(pref("OwnLevel1"), 1);
  EXPECT_EQ(pref("Laptop"), 1);
  EXPECT_EQ(pref("Coins"), 200);
  EXPECT_FALSE(panel->activeSelf());
  seconds(5.2);
  // At 5.2 s the panel is up but the first star image is not due until 5.5 s, so the records
  // cannot depend on the star display having run.
  trigger->gameObject().setActive(false);  // the panel's menu button leaves the scene
  seconds(2);
  EXPECT_EQ(pref("star0"), 3);
  EXPECT_EQ(pref("OwnLevel1"), 1);
  EXPECT_EQ(pref("Laptop"), 1);  // banked once, not again
}

TEST_F(WinTest, StarImagesFollowThePanelHalfASecondApartAlsoWhilePaused) {
  setPref("Mission", 0);
  hold(inv, {"Tv", "Laptop", "Ring"});
  w->time().timeScale = 0;  // a pause must not hold the count back
  enter();
  // The extra 0.05 s puts each later look just after a star is due: 5.55, 6.05 and 6.55 s against
  // 5.5, 6 and 6.5 s.
  seconds(5.05);
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_FALSE(starImages[0]->activeSelf());
  seconds(0.5);
  EXPECT_TRUE(starImages[0]->activeSelf());
  EXPECT_FALSE(starImages[1]->activeSelf());
  seconds(0.5);
  EXPECT_TRUE(starImages[1]->activeSelf());
  EXPECT_FALSE(starImages[2]->activeSelf());
  seconds(0.5);
  EXPECT_TRUE(starImages[2]->activeSelf());
  w->time().timeScale = 1;
  seconds(1);
  EXPECT_NEAR(panel->transform().localScale().x, 1, 1e-4);
}

// The panel's show: each star's burst flares the moment the star arrives, in order half a
// second apart, and rings its own chime; the cash rolls up from nothing to the new balance.
TEST_F(WinTest, EachStarFlaresAndChimesAsItArrivesAndTheCashRollsUpToTheBalance) {
  // The stars' sounds below refer to these clips by name, and the coin clip is the one heard as
  // the cash roll lands.
  for (const char* name : {"star 1", "star 2", "star 3", "coin"}) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(engine::AudioClip::kSampleRate * 3, 0.1f);  // 3 s: they pile up
    w->system<engine::AudioLibrary>().add(clip);
  }
  std::vector<engine::Image*> bursts;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* b = obj("Burst" + std::to_string(i + 1));
    bursts.push_back(b->addComponent<engine::Image>());
    // Hidden at first, so that an active burst shows its star has arrived.
    b->setActive(false);
    auto* pop = starImages[static_cast<size_t>(i)]->addComponent<StarPop>();
    pop->burst = bursts.back();
    pop->sound = "star " + std::to_string(i + 1);
  }
  // A child of the panel, so the roll begins when the panel appears and not at the entry.
  engine::GameObject* cash = obj("Amount", panel);
  auto* amount = cash->addComponent<engine::Text>();
  auto* roll = cash->addComponent<CashCountUp>();
  engine::AudioSource* chimes = engine::interfaceSoundSource(w.world());
  setPref("Mission", 0);
  setPref("Coins", 100);
  hold(inv, {"Tv", "Laptop", "Ring", "Cash", "Cash"});  // 400 more
  enter();
  seconds(5.05);
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(chimes->voiceCount(), 0u);
  // The stars arrive 0.5, 1 and 1.5 s after the panel; the roll lands at 1.2 s with the coin.
  struct Step {
    double wait;
    int arrived;
    size_t sounds;
  } steps[] = {{0.25, 0, 0}, {0.25, 1, 1}, {0.5, 2, 2}, {0.5, 3, 4}};
  // The looks fall about 0.3, 0.55, 1.05 and 1.55 s after the panel. The last step adds two
  // sounds, the coin at 1.2 s and the third star at 1.5 s, which makes four voices. At 0.55 s the
  // roll is a little under half of its 1.2 s.
  for (const Step& step : steps) {
    seconds(step.wait);
    SCOPED_TRACE(step.arrived);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(bursts[static_cast<size_t>(i)]->gameObject().activeSelf(), i < step.arrived)
          << "burst " << i + 1;
    EXPECT_EQ(chimes->voiceCount(), step.sounds);
    if (step.arrived == 1) {  // half way through the roll
      EXPECT_GT(roll->shown(), 100);
      EXPECT_LT(roll->shown(), 400);
    }
  }
  // The newest burst is still flaring, the first has settled into its glow.
  EXPECT_GT(bursts[2]->color.a, bursts[0]->color.a);
  EXPECT_GT(bursts[0]->color.a, 0);
  // 100 coins held before plus 2 × 200 for the cash.
  EXPECT_EQ(roll->shown(), 500);
  EXPECT_EQ(amount->text, "500");
}

TEST(StarPopLook, FlaresPastItsSizeThenSettlesIntoAFaintGlow) {
  StarPop pop;
  // The look depends only on the time passed in, so no world or frames are needed. From the end of
  // the flare on it is constant, which is why the settled and later values can be compared
  // exactly.
  const StarPop::Look start = pop.lookAt(0), peak = pop.lookAt(pop.flare * 0.7f),
                      settled = pop.lookAt(pop.flare), later = pop.lookAt(10);
  EXPECT_LT(start.scale, peak.scale);
  EXPECT_GT(peak.scale, 1);
  EXPECT_GT(start.alpha, settled.alpha);
  EXPECT_GT(settled.alpha, 0);
  EXPECT_EQ(settled.alpha, later.alpha);
  EXPECT_EQ(settled.scale, later.scale);
}

// The two guards cover both ways in: the police officer has a follow but is not listed, while the
// guard is listed in Ai and has no follow. HUD2 is created after the exit has started, so a lookup
// made only at the start would miss it.
TEST_F(WinTest, EveryGuardAndBothDisplaysSwitchOffAtTheWin) {
  // The map's guards are not in `Ai`: the scene cannot list them.
  engine::GameObject* police = obj("Police");
  police->addComponent<follow>();
  engine::GameObject* hud2 = obj("HUD2", nullptr, "Con2");
  frames(1);
  hold(inv, {"Vase"});
  enter();
  EXPECT_FALSE(police->activeSelf());
  EXPECT_FALSE(guard->activeSelf());
  EXPECT_FALSE(hud2->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
}

TEST_F(WinTest, TheTitleSaysWhatTheWinEarned) {
  EXPECT_EQ(wintrigger::winTitle(3), "Heist complete");
  EXPECT_EQ(wintrigger::winTitle(2), "Away with 2 of 3");
  EXPECT_EQ(wintrigger::winTitle(0), "Away clean, but nothing from the list");
  auto* title = obj("Title")->addComponent<engine::Text>();
  // Preset to the full success title, so a win that left the title untouched would fail the check.
  title->text = "Heist complete";
  trigger->title = title;
  setPref("Mission", 2);
  hold(inv, {"Vase"});
  enter();
  EXPECT_EQ(title->text, "Away clean, but nothing from the list");
}

TEST_F(WinTest, TheAdBreakWaitsUntilThePanelIsSeenInFull) {
  engine::GameObject* countdown = obj("AdCountdown");
  countdown->setActive(false);
  trigger->adCountdown = countdown;
  obj("Analytics")->addComponent<FBAnalytics>();
  hold(inv, {"Laptop", "Tv", "Ring"});
  enter();
  // Panel at 5 s, the third star at 6.5 s: no completion report, no countdown yet.
  seconds(5 + 1.5 + wintrigger::kSeenInFullSeconds - 0.2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(events("firebase level_complete ID=\"Career Mode Mission 1\""), 0);
  EXPECT_FALSE(countdown->activeSelf());
  seconds(0.4);
  EXPECT_EQ(events("firebase level_complete ID=\"Career Mode Mission 1\""), 1);
  EXPECT_TRUE(countdown->activeSelf()) << "the countdown starts with the win's ad";
}

// The two services get different spellings of the same mission: "Mission 5" with a space for
// Firebase, "Mission5" without one for the progression event.
TEST_F(WinTest, CompletionGoesToFirebaseThroughTheLiveInstance) {
  obj("Analytics")->addComponent<FBAnalytics>();
  setPref("Mission", 4);
  hold(inv, {"Guitar"});
  win();
  EXPECT_EQ(events("firebase level_complete ID=\"Career Mode Mission 5\""), 1);
  EXPECT_EQ(events("ga progression complete \"Career Mode\" \"Mission5\" \"Complete\""), 1);
}

TEST_F(WinTest, RewardPaysOncePerRequestAndBothPendingFlagsTogether) {
  trigger->GiveReward();  // nothing asked for: nothing paid
  EXPECT_EQ(pref("Coins"), 0);

  trigger->rewarded();
  EXPECT_EQ(pref("RewardedVideo"), 1);
  EXPECT_TRUE(trigger->rewarding);
  // The first call pays 300 and clears the request; the second finds nothing pending and pays
  // nothing.
  trigger->GiveReward();
  trigger->GiveReward();
  EXPECT_EQ(pref("Coins"), 300);
  EXPECT_EQ(pref("RewardedVideo"), 0);

  setPref("Rewarded", 1);  // left owed by an abandoned ad elsewhere
  trigger->rewarded();
  // Both flags are pending now, so one call pays 300 for the new request and 600 for the owed one:
  // 300 + 900 = 1200. They are reported as separate events, which brings the 300 reports to two.
  trigger->GiveReward();
  EXPECT_EQ(pref("Coins"), 1200);
  EXPECT_EQ(pref("Rewarded"), 0);
  EXPECT_EQ(events("ga resource source \"Currency\" 300 \"Rewarded Video\" \"Coins\""), 2);
  EXPECT_EQ(events("ga resource source \"Currency\" 600 \"Rewarded Video\" \"Coins\""), 1);
}

// The exit from SetUp has registered by now, so the later one must leave the instance alone.
TEST_F(WinTest, ASecondTriggerDoesNotRegister) {
  wintrigger* second = obj("Exit 2")->addComponent<wintrigger>();
  frames(1);
  EXPECT_EQ(wintrigger::instance.get(), trigger);
  EXPECT_FALSE(second->inventoryManagerScript);  // so it never fires
}

}  // namespace
}  // namespace heist

namespace heist {
namespace {

// A Ghost: a win in which no guard went past suspicion is marked under "ghost<n>", shown on
// the panel and reported; a later win that was seen keeps the mark, and a guard who only
// wondered does not spoil it.
TEST_F(WinTest, AGhostWinIsKeptShownAndReported) {
  w->prefs().setInt("Mission", 4);
  engine::GameObject* line = obj("GhostLine");
  line->setActive(false);
  trigger->ghostMark = line;
  w->system<StealthRecord>().note(SenseState::Suspicious);
  hold(inv, {"Vase"});
  win();
  EXPECT_TRUE(trigger->ghost);
  EXPECT_TRUE(line->activeSelf());
  EXPECT_EQ(w->prefs().getInt("ghost4", 0), 1);
  EXPECT_EQ(events("ga design \"Career:Ghost:Mission5\""), 1);
}

TEST_F(WinTest, ASeenWinIsNoGhostAndLeavesAnEarlierOne) {
  w->prefs().setInt("Mission", 4);
  w->prefs().setInt("ghost4", 1);
  w->system<StealthRecord>().note(SenseState::Searching);
  hold(inv, {"Vase"});
  win();
  EXPECT_FALSE(trigger->ghost);
  EXPECT_EQ(w->prefs().getInt("ghost4", 0), 1);
  EXPECT_EQ(events("ga design \"Career:Ghost:Mission5\""), 0);
}

}  // namespace
}  // namespace heist
