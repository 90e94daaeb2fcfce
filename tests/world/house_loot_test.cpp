// Free mode's houses keep banked loot taken until the next day, across visits; the van banks
// nothing for a caught player; the loot list and the travel question say what is left.
#include "world/house_loot.h"

#include <limits>

#include "guards/follow.h"
#include "platform/engine/game_object.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/pickup.h"
#include "platform/ui/text.h"
#include "world/loot_bank.h"
#include "world_fixture.h"

namespace heist {
namespace {

constexpr const char* kToday = "2027-01-04";
constexpr int kDay = 20822;  // 2027-01-04 in days since 1970

class HouseLootTest : public WorldFixture {
 protected:
  HouseLootTest() {
    engine::GameObject* holder = world->createObject("Interaction");
    holder->setTag("Int");
    bag = holder->addComponent<engine::InventoryManager>();
  }
  // A scene with two houses and their loot, as free mode lays it out, started on `kToday`.
  void start() {
    for (const char* name : {"Laptop", "Watch", "Ring", "Flute"}) {
      engine::GameObject* o = world->createObject(name);
      o->addComponent<engine::Pickup>();
    }
    engine::GameObject* list = world->createObject("List");
    loot = world->createObject("Houses")->addComponent<HouseLoot>();
    loot->houses = {"Blue house", "Green house"};
    loot->loot = {"Laptop, Watch", " Ring ,Flute"};
    loot->today = kToday;
    for (const char* row : {"Row1", "Row2"})
      loot->rows.emplace_back(world->createObject(row, list)->addComponent<engine::Text>());
    frames(2);
  }
  bool inWorld(const char* name) {
    for (engine::GameObject* o : world->objectsNamed(name))
      if (!o->destroyRequested()) return true;
    return false;
  }
  std::string row(size_t i) { return loot->rows[i]->text; }
  void banked(const char* house, const char* item, int day) {
    world->prefs().setInt(HouseLoot::takenKey(house, item), day);
  }

  engine::InventoryManager* bag = nullptr;
  HouseLoot* loot = nullptr;
};

// What a house holds at the start of a visit, by the day its loot was banked.
TEST_F(HouseLootTest, BankedLootStaysTakenUntilTheNextDay) {
  struct Case {
    const char* house;
    const char* item;
    int bankedOn;  // 0: never
    bool taken;
  };
  const Case cases[] = {
      {"Blue house", "Laptop", kDay, true},      // banked today: gone for the rest of the day
      {"Blue house", "Watch", kDay - 1, false},  // yesterday: a new day filled the house again
      {"Green house", "Ring", kDay + 3, true},   // a day ahead (the clock set back): still taken
      {"Green house", "Flute", 0, false},        // never banked
  };
  for (const Case& c : cases)
    if (c.bankedOn) banked(c.house, c.item, c.bankedOn);
  start();
  EXPECT_EQ(loot->day(), kDay);
  for (const Case& c : cases) EXPECT_EQ(inWorld(c.item), !c.taken) << c.item;
  EXPECT_EQ(row(0), "Blue house: Watch · taken: Laptop");
  EXPECT_EQ(row(1), "Green house: Flute · taken: Ring");
  EXPECT_EQ(loot->leftLine("Green house"), "1 of 2 things left");
  EXPECT_EQ(loot->leftLine("Red house"), "");
}

TEST_F(HouseLootTest, TheListFollowsTheBagAndTheVan) {
  start();
  EXPECT_EQ(row(0), "Blue house: Laptop, Watch");
  ASSERT_TRUE(bag->pickUp(*world->find("Watch")));
  ASSERT_TRUE(bag->pickUp(*world->find("Laptop")));
  frames(1);
  EXPECT_EQ(row(0), "Blue house: nothing left · in the bag: Laptop, Watch");
  EXPECT_EQ(loot->leftLine("Blue house"), "nothing left until tomorrow");
  // The van banks the bag: both stay taken, under the house's own keys, for today; a loot
  // count at the top of its range stays there rather than wrapping.
  world->prefs().setInt("Watch", std::numeric_limits<int>::max());
  auto* van = world->createObject("Exit")->addComponent<LootBank>();
  EXPECT_EQ(van->Bank(), "Banked: Watch, Laptop");
  frames(1);
  EXPECT_EQ(world->prefs().getInt(HouseLoot::takenKey("Blue house", "Laptop"), 0), kDay);
  EXPECT_EQ(world->prefs().getInt("Laptop", 0), 1);
  EXPECT_EQ(world->prefs().getInt("Watch", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(row(0), "Blue house: all taken, back tomorrow");
  EXPECT_EQ(row(1), "Green house: Ring, Flute");
  EXPECT_FALSE(loot->markTaken("Piano")) << "no house holds it";
}

// A caught player's bag is lost, not banked: nothing under the loot keys, nothing taken.
TEST_F(HouseLootTest, TheVanBanksNothingForACaughtPlayer) {
  start();
  ASSERT_TRUE(bag->pickUp(*world->find("Ring")));
  auto* van = world->createObject("Exit")->addComponent<LootBank>();
  world->createObject("Watchman")->addComponent<follow>()->on = true;  // the catch
  EXPECT_EQ(van->Bank(), "Nothing to bank");
  frames(1);
  EXPECT_FALSE(world->prefs().hasKey("Ring"));
  EXPECT_FALSE(world->prefs().hasKey(HouseLoot::takenKey("Green house", "Ring")));
  EXPECT_EQ(van->banked, 0);
}

}  // namespace
}  // namespace heist
