// The houses for sale: owned from the start at price 0, bought with exactly the price, a
// purchase without the cash, the panel that follows the player's triggers, and the house
// model loader.
#include "economy/own_house.h"
#include "economy/select_house.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "safehouse/nxt_mission.h"
#include "safehouse_fixture.h"

namespace heist::safehouse {
namespace {

// Fixture with one player, a buy panel and three houses, each with a barrier, a door, an entry and
// a trigger. No physics is needed: the tests call OnTriggerEnter and OnTriggerExit themselves with
// the player's collider.
class Houses : public fixture::SafehouseTest {
 protected:
  Houses() {
    // The same function serves as the stored scene builder and fills the first scene here.
    build = [this] { street(); };
    build();
  }
  void street() {
    player = obj("Player", nullptr, "Player");
    playerCollider = player->addComponent<engine::BoxCollider>();
    edit = obj("Edit Mode")->addComponent<Editmode>();
    engine::GameObject* start = obj("Start point");
    start->transform().setPosition({5, 0, -2});
    panel = obj("Panel");
    panel->setActive(false);
    engine::GameObject* b = obj("Buy", panel);
    buy = b->addComponent<engine::Button>();
    price = obj("Label", b)->addComponent<engine::Text>();
    select = obj("Houses")->addComponent<HouseSelect>();
    select->buyButton = buy;
    select->panel = panel;
    select->startpoint = start;
    // One free house and two paid ones. The name is also the settings key that marks a house as
    // bought, so the tests look up "Bungalow" directly.
    const std::pair<const char*, int> forSale[] = {
        {"Starter", 0}, {"Bungalow", 500}, {"Villa", 2000}};
    for (auto [name, cost] : forSale) {
      HousePrints h;
      h.name = name;
      h.price = cost;
      h.collider = obj(std::string(name) + " Barrier");
      auto* door = obj(std::string(name) + " Door");
      h.anim = door->addComponent<engine::Animator>();
      // Off at the start, so an animator found enabled later shows that the house was opened.
      h.anim->setEnabled(false);
      h.editCube = obj(std::string(name) + " Entry");
      h.editCube->addComponent<NxtMission>();
      // The list takes a copy, so h must be complete by this point; later reads go through
      // house().
      select->houses.push_back(h);
      triggers.push_back(obj(std::string(name) + " Trigger")->addComponent<OwnHouse>());
      // Taken after the push, so the three triggers get 0, 1 and 2, matching their houses' places
      // in select->houses.
      triggers.back()->houseIndex = static_cast<int>(triggers.size() - 1);
    }
  }
  // Goes through the shared instance rather than the select field. The reference is into a vector
  // and does not outlive a change of its size.
  HousePrints& house(int n) { return HouseSelect::instance->houses[static_cast<size_t>(n)]; }
  void reload() {
    // street() appends and numbers by the list's size, so with the old entries left in, new
    // triggers would start at 3.
    triggers.clear();
    std::string error;
    // A failed ASSERT here returns from reload() only; the calling test runs on.
    ASSERT_TRUE(w->loadSceneNow("Safehouse", &error)) << error;
    frames(1);
  }

  engine::GameObject *player = nullptr, *panel = nullptr;
  engine::BoxCollider* playerCollider = nullptr;
  Editmode* edit = nullptr;
  engine::Button* buy = nullptr;
  engine::Text* price = nullptr;
  HouseSelect* select = nullptr;
  std::vector<OwnHouse*> triggers;
};

TEST_F(Houses, APriceOfZeroIsOwnedFromTheStartWithoutAKey) {
  frames(1);
  EXPECT_EQ(player->transform().position(), (engine::Vec3{5, 0, -2}));
  EXPECT_TRUE(house(0).isUnlocked);
  EXPECT_FALSE(house(0).collider->activeSelf());
  EXPECT_TRUE(house(0).anim->enabled());
  EXPECT_FALSE(w->prefs().hasKey("Starter"));
  for (int n : {1, 2}) {
    EXPECT_FALSE(house(n).isUnlocked);
    EXPECT_TRUE(house(n).collider->activeSelf());
    EXPECT_FALSE(house(n).anim->enabled());
  }
}

TEST_F(Houses, ThePanelFollowsThePlayersTriggers) {
  // 600 lies between the two prices, so the same cash enables the button for 500 and disables it
  // for 2000.
  setPref("Coins", 600);
  frames(1);
  triggers[1]->OnTriggerEnter(*playerCollider);
  frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(select->hIndex, 1);
  EXPECT_EQ(price->text, "500");
  EXPECT_TRUE(buy->interactable);
  triggers[1]->OnTriggerExit(*playerCollider);
  // Checked without a frame in between: leaving must hide the panel and reset the index at once.
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(select->hIndex, 0);
  triggers[2]->OnTriggerEnter(*playerCollider);
  frames(1);
  EXPECT_EQ(price->text, "2000");
  EXPECT_FALSE(buy->interactable) << "600 does not buy a house of 2000";
  // An owned house has no buy button.
  triggers[0]->OnTriggerEnter(*playerCollider);
  frames(1);
  EXPECT_FALSE(buy->gameObject().activeSelf());
}

TEST_F(Houses, BuyingWithExactlyThePriceLeavesNoCashAndOpensTheHouse) {
  setPref("Coins", 500);
  frames(1);
  triggers[1]->OnTriggerEnter(*playerCollider);
  frames(1);
  select->UnlockHouse();
  EXPECT_EQ(pref("Coins"), 0);
  EXPECT_EQ(pref("Bungalow"), 1);
  EXPECT_EQ(pref("selectedHouse"), 0);
  EXPECT_FALSE(house(1).collider->activeSelf());
  EXPECT_TRUE(house(1).anim->enabled());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(buy->gameObject().activeSelf());
  // Hidden by hand, so that only the delayed step after the purchase can show it again. It is
  // still off after 0.85 s and on after 0.95 s, which brackets the delay.
  house(1).editCube->setActive(false);
  seconds(0.85);
  EXPECT_FALSE(house(1).editCube->activeSelf());
  seconds(0.1);
  EXPECT_TRUE(house(1).editCube->activeSelf());
  EXPECT_EQ(edit->nxt.get(), house(1).editCube->getComponent<NxtMission>());
  // Bought once: a second purchase takes nothing.
  setPref("Coins", 500);
  // The cash is back at the full price, so only the house being owned already can stop this
  // purchase.
  select->UnlockHouse();
  EXPECT_EQ(pref("Coins"), 500);
  // The next start of the scene finds the house open.
  reload();
  // street() builds each house shut, so the open state has to come from the stored purchase.
  EXPECT_TRUE(house(1).isUnlocked);
  EXPECT_FALSE(house(1).collider->activeSelf());
  EXPECT_TRUE(house(1).anim->enabled());
}

TEST_F(Houses, APurchaseWithoutTheCashWritesNothing) {
  // One coin short. UnlockHouse is called directly, past the button's interactable state, so it
  // has to refuse by itself.
  setPref("Coins", 499);
  frames(1);
  triggers[1]->OnTriggerEnter(*playerCollider);
  select->UnlockHouse();
  EXPECT_EQ(pref("Coins"), 499);
  EXPECT_FALSE(w->prefs().hasKey("Bungalow"));
  EXPECT_TRUE(house(1).collider->activeSelf());
  EXPECT_FALSE(house(1).anim->enabled());
  EXPECT_FALSE(house(1).editCube->activeSelf());
}

TEST_F(Houses, TheSelectedHouseModelIsShown) {
  std::vector<engine::GameObject*> models;
  engine::GameObject* holder = obj("Models");
  for (int n = 0; n < 3; ++n) {
    models.push_back(obj("Model", holder));
    models.back()->setActive(false);
  }
  setPref("Coins", 5000);
  frames(1);
  triggers[2]->OnTriggerEnter(*playerCollider);
  select->UnlockHouse();
  EXPECT_EQ(pref("selectedHouse"), 0) << "buying a house does not change the selection";
  engine::GameObject* loader = obj("Loader");
  // Inactive while the component is added and its list filled, so that it wakes with all three
  // models in place.
  loader->setActive(false);
  auto* s = loader->addComponent<SelectHouse>();
  for (auto* m : models) s->houses.emplace_back(m);
  loader->setActive(true);
  // No frame runs after the activation, so the choice is made during it. Model 0 follows the
  // stored selection, although house 2 was the one just bought.
  EXPECT_TRUE(models[0]->activeSelf());
  EXPECT_FALSE(models[1]->activeSelf());
}

}  // namespace
}  // namespace heist::safehouse
