// The rewarded skip shared by the four minigames: paid once per request, its flag cleared
// 1.2 s later (also after the overlay is hidden), the level's sounds resumed or not.
#include <functional>

#include "lock_fixture.h"
#include "locks/lp_dial_pad.h"
#include "locks/lp_kingdom_lock.h"
#include "locks/lp_lockpicking.h"
#include "locks/lp_safe.h"

namespace heist::testing {
namespace {

struct SkipCase {
  const char* type;
  const char* flag;
  double winAfter;  // seconds from the reward to the activator's "Win"
  bool pausesLevel;
  bool resumesLevel;
};

class LockSkipTest : public LockFixture, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(LockSkipTest, PaidOncePerRequestAndFlagCleared) {
  const SkipCase& c = GetParam();
  GameObject* root = overlay(c.type);
  auto* lock = static_cast<LockMinigame*>(root->addComponent(*world.registry().find(c.type)));
  open(root);
  seconds(0.5f);
  EXPECT_EQ(levelSource->isPaused(), c.pausesLevel);

  // Without a request a reward does nothing.
  std::string ignored;
  world.registry().call(*lock, "GiveReward", {}, ignored);
  EXPECT_EQ(world.prefs().getInt(c.flag), 0);

  std::string error;
  ASSERT_TRUE(world.registry().call(*lock, "RewardedUnlock", {}, error)) << error;
  ASSERT_TRUE(world.registry().call(*lock, "RewardedUnlock", {}, error)) << error;
  EXPECT_EQ(world.prefs().getInt(c.flag), 1);
  EXPECT_TRUE(lock->rewarding);

  const double paidAt = world.time().time;
  world.registry().call(*lock, "GiveReward", {}, error);
  world.registry().call(*lock, "GiveReward", {}, error);  // the second pays nothing
  EXPECT_FALSE(lock->rewarding);
  seconds(3);
  ASSERT_EQ(activator->count("Win"), 1);
  EXPECT_NEAR(activator->times[0] - paidAt, c.winAfter, 0.05);
  EXPECT_FALSE(root->activeSelf());            // the activator hid the overlay...
  EXPECT_EQ(world.prefs().getInt(c.flag), 0);  // ...and the flag was still cleared
  EXPECT_EQ(levelSource->isPaused(), c.pausesLevel && !c.resumesLevel);
  if (auto* pin = dynamic_cast<LPLockpicking*>(lock)) {
    EXPECT_FALSE(pin->isUnlocked);
  }
}

// In the career the door that carries the activator is hidden by the lock's win events, and
// the overlay with it: the flag must still be cleared, by something that lives on.
TEST_P(LockSkipTest, FlagClearedWhenTheWinHidesTheDoorToo) {
  const SkipCase& c = GetParam();
  world.createObject("Records")->addComponent<gamemanager>();
  GameObject* root = overlay(c.type);
  auto* lock = static_cast<LockMinigame*>(root->addComponent(*world.registry().find(c.type)));
  open(root);
  std::string error;
  ASSERT_TRUE(world.registry().call(*lock, "RewardedUnlock", {}, error)) << error;
  world.registry().call(*lock, "GiveReward", {}, error);
  for (int i = 0; i < 180 && activator->count("Win") == 0; ++i) frame();
  ASSERT_EQ(activator->count("Win"), 1);
  activator->gameObject().setActive(false);
  seconds(2);
  EXPECT_EQ(world.prefs().getInt(c.flag), 0);
}

TEST_P(LockSkipTest, FlagClearedMeanwhileOnlyClearsTheMark) {
  const SkipCase& c = GetParam();
  GameObject* root = overlay(c.type);
  auto* lock = static_cast<LockMinigame*>(root->addComponent(*world.registry().find(c.type)));
  open(root);
  std::string error;
  world.registry().call(*lock, "RewardedUnlock", {}, error);
  world.prefs().setInt(c.flag, 0);
  world.registry().call(*lock, "GiveReward", {}, error);
  EXPECT_FALSE(lock->rewarding);
  seconds(3);
  EXPECT_EQ(activator->count("Win"), 0);
}

INSTANTIATE_TEST_SUITE_P(Minigames, LockSkipTest,
                         ::testing::Values(SkipCase{"LPLockpicking", "Lockpick", 0.6, true, false},
                                           SkipCase{"LPKingdomLock", "Kingdom", 0.6, false, false},
                                           SkipCase{"LPDialPad", "Dialpad", 1.8, true, true},
                                           SkipCase{"LPSafe", "Safe", 0.6, true, false}),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
}  // namespace heist::testing
