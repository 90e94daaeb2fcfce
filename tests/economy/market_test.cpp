// The cash display, the stall's trigger and panels, and the sell panel's rows and sales.
#include <limits>

#include "economy/activate.h"
#include "economy/blackmarket.h"
#include "economy/coins.h"
#include "economy/marketsell.h"
#include "economy_fixture.h"
#include "platform/physics/capsule_collider.h"

namespace heist {
namespace {

class MarketTest : public fixture::EconomyTest {};

TEST_F(MarketTest, TheCashDisplayFollowsEveryChangeWithinAFrameAndRunsTheSceneAtNormalSpeed) {
  w->time().timeScale = 0;  // left paused by the scene before
  auto* display = obj("Cash")->addComponent<Coins>();
  display->coinsText = text("Amount");
  // The display's start sets the time scale back to 1, so the scene is not left frozen by an
  // earlier pause.
  frames(1);
  EXPECT_EQ(w->time().timeScale, 1.0f);
  EXPECT_EQ(display->coinsText->text, "0");
  // The balance is written straight to the store without telling the display, which has to notice
  // it by reading the store each frame.
  setPref("Coins", 1250);
  frames(1);
  EXPECT_EQ(display->numberOfCoins, 1250);
  EXPECT_EQ(display->coinsText->text, "1250");
}

TEST_F(MarketTest, TheMarketReportsItsStartAndExit) {
  auto* market = obj("Market")->addComponent<blackmarket>();
  frames(1);
  EXPECT_EQ(events("ga design \"BlackMarket:Start\""), 1);
  market->exitmarket();
  EXPECT_EQ(events("ga design \"BlackMarket:Exit\""), 1);
}

class StallTest : public fixture::EconomyTest {
 protected:
  // All the stall's objects are created active, so finding the button and the cash display hidden
  // after the first frame shows that the stall hid them itself.
  void SetUp() override {
    // No field of the stall is pointed at this display; the stall looks it up on its own, which
    // the panel test has to wait for.
    hud = obj("HUD2");
    hud->setTag("Con2");
    stall = obj("Stall")->addComponent<activate>();
    stall->marketpanel = obj("SellPanel");
    stall->buyPanel = obj("BuyPanel");
    stall->Coin = obj("Cash");
    stall->Mbutton = obj("StallButton");
    stall->mainbuypanel = obj("StallPanel");
    stall->tutorial = obj("Tutorial");
    player = obj("Player");
    player->setTag("Player");
    playerCollider = player->addComponent<engine::CapsuleCollider>();
    frames(1);
  }
  engine::GameObject *hud = nullptr, *player = nullptr;
  engine::CapsuleCollider* playerCollider = nullptr;
  activate* stall = nullptr;
};

TEST_F(StallTest, TheStallButtonShowsOnlyWhileThePlayerStandsInTheTrigger) {
  EXPECT_FALSE(stall->Mbutton->activeSelf());
  EXPECT_FALSE(stall->Coin->activeSelf());
  // The trigger handlers are called directly, with no physics involved. A crate without the Player
  // tag must neither show the button on entering nor hide it on leaving while the player is still
  // inside.
  auto* crate = obj("Crate")->addComponent<engine::CapsuleCollider>();
  stall->OnTriggerEnter(*crate);
  EXPECT_FALSE(stall->Mbutton->activeSelf());
  stall->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(stall->Mbutton->activeSelf());
  stall->OnTriggerExit(*crate);
  EXPECT_TRUE(stall->Mbutton->activeSelf());
  stall->OnTriggerExit(*playerCollider);
  EXPECT_FALSE(stall->Mbutton->activeSelf());
}

TEST_F(StallTest, PanelsOpenWithTheCashDisplayAndTheMainDisplayGivesWayToTheStall) {
  // The main display is found half a second in; before that only the stall panel moves.
  stall->mainbuyp_on();
  EXPECT_TRUE(stall->mainbuypanel->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  // Closes the panel again, then 0.6 s carries the scene past the lookup, so the next opening can
  // also hide the main display.
  stall->mainbuyp_off();
  seconds(0.6);
  stall->mainbuyp_on();
  EXPECT_FALSE(hud->activeSelf());
  // The sell and buy panels each bring up the shared cash display, and closing the sell panel
  // takes it away again.
  stall->sellButton();
  EXPECT_TRUE(stall->marketpanel->activeSelf());
  EXPECT_TRUE(stall->Coin->activeSelf());
  stall->sell_off();
  EXPECT_FALSE(stall->marketpanel->activeSelf());
  EXPECT_FALSE(stall->Coin->activeSelf());
  stall->buyButton();
  EXPECT_TRUE(stall->buyPanel->activeSelf());
  EXPECT_TRUE(stall->Coin->activeSelf());
  stall->buy_off();
  EXPECT_FALSE(stall->buyPanel->activeSelf());
  // Closing the stall panel gives the main display back, undoing what opening it did.
  stall->mainbuyp_off();
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(stall->mainbuypanel->activeSelf());
  stall->TutorialOff();
  EXPECT_FALSE(stall->tutorial->activeSelf());
}

class SellTest : public fixture::EconomyTest {
 protected:
  // Rows "Laptop" at 200, "Gold bars" at 1200, "Radio" at 60.
  void SetUp() override {
    // The panel stays inactive so that a test can store its loot counts first; open() then starts
    // it and the rows are drawn from those counts.
    panelObj = obj("SellPanel", nullptr, false);
    panel = panelObj->addComponent<Marketsell>();
    for (auto [name, price] : {std::pair{"Laptop", 200}, {"Gold bars", 1200}, {"Radio", 60}}) {
      SellBluePrint row;
      row.name = name;
      row.price = price;
      row.Button = obj(std::string(name) + " sell");
      panel->sb.push_back(row);
      panel->quantityTxt.push_back(text(std::string(name) + " quantity"));
      panel->pricetxt.push_back(text(std::string(name) + " price"));
    }
  }
  void open() {
    panelObj->setActive(true);
    frames(1);
  }
  engine::GameObject* panelObj = nullptr;
  Marketsell* panel = nullptr;
};

TEST_F(SellTest, TheRowsShowCountsAndPricesAndOnlyRowsWithLootCanBeSold) {
  setPref("Laptop", 3);
  // A stored 0 and a key that was never written, as for the gold bars, must look the same:
  // quantity 0 and no sell button.
  setPref("Radio", 0);
  open();
  EXPECT_TRUE(panel->sb[0].Button->activeSelf());
  EXPECT_FALSE(panel->sb[1].Button->activeSelf());  // never brought home
  EXPECT_FALSE(panel->sb[2].Button->activeSelf());
  EXPECT_EQ(panel->quantityTxt[0]->text, "3");
  EXPECT_EQ(panel->quantityTxt[1]->text, "0");
  EXPECT_EQ(panel->pricetxt[1]->text, "1200");
  EXPECT_EQ(panel->pricetxt[2]->text, "60");
}

TEST_F(SellTest, ASaleSellsTheWholeRowOnceAndReportsIt) {
  setPref("Coins", 50);
  setPref("Laptop", 3);
  setPref("Gold bars", 2);
  open();
  panel->Sell(0);
  // The whole row goes at once: 3 laptops at 200 add 600 to the 50 coins.
  EXPECT_EQ(pref("Coins"), 50 + 600);
  // The panel's own field keeps the balance read before the sale; the new total is in the store.
  EXPECT_EQ(panel->coins, 50);
  EXPECT_EQ(pref("Laptop"), 0);
  EXPECT_FALSE(panel->sb[0].Button->activeSelf());
  EXPECT_EQ(panel->quantityTxt[0]->text, "0");
  EXPECT_EQ(events(resource("source", 600, "SellLaptop")), 1);
  EXPECT_EQ(pref("Gold bars"), 2);  // the other rows keep their loot
  panel->Sell(1);
  // 2 × 1200 = 2400, added to the stored 650 and not to the older 50, which gives 3050.
  EXPECT_EQ(pref("Coins"), 650 + 2400);
  EXPECT_EQ(events(resource("source", 2400, "SellGold bars")), 1);
  // A row sold out pays nothing the second time, and says so with an amount of 0.
  panel->Sell(0);
  EXPECT_EQ(pref("Coins"), 3050);
  EXPECT_EQ(events(resource("source", 0, "SellLaptop")), 1);
}

TEST_F(SellTest, BadRowsAndHugeSumsChangeNothingTheyShouldNot) {
  setPref("Coins", 10);
  open();
  // Valid rows are 0 to 2, so these two indices lie just outside either end.
  panel->Sell(3);
  panel->Sell(-1);
  EXPECT_EQ(pref("Coins"), 10);
  // Past the store's range the balance stays at its end instead of turning negative.
  setPref("Coins", std::numeric_limits<int>::max() - 5);
  // 1,000,000 × 1200 = 1,200,000,000 still fits an int, but adding it to a balance 5 below the
  // maximum does not, so it is the sum that must be capped. The count is set after open(), so the
  // sale has to read it from the store.
  setPref("Gold bars", 1000000);
  panel->Sell(1);
  EXPECT_EQ(pref("Coins"), std::numeric_limits<int>::max());
  // The row is emptied in full even though the cap swallows nearly all of the payment.
  EXPECT_EQ(pref("Gold bars"), 0);
  // Text arrays shorter than the rows are filled as far as they go.
  panel->quantityTxt.resize(1);
  // One quantity text and no price texts now face three rows; the refresh passes if it returns
  // without reading past either list.
  panel->pricetxt.clear();
  panel->update_UI();
}

}  // namespace
}  // namespace heist
