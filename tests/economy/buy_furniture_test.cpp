// The blueprint shop: purchases against the cash, the free piece of the row chosen last,
// and the two rewarded bonuses, each paid once per reward.
#include "economy/buy_furniture.h"

#include "economy_fixture.h"

namespace heist {
namespace {

// Each test starts from the same three rows and an empty cash balance, sets the coins it needs and
// calls the shop's methods directly, as the panel's buttons and the ad callback would.
class ShopTest : public fixture::EconomyTest {
 protected:
  // Rows "Chair" at 100, "Side Table" at 500 and a row set unlocked.
  void SetUp() override {
    shop = obj("BuyPanel")->addComponent<BuyFurniture>();
    for (auto [name, price] : {std::pair{"Chair", 100}, {"Side Table", 500}, {"Bed", 10}}) {
      BluePrint bp;
      bp.name = name;
      bp.price = price;
      shop->Furnitureprint.push_back(bp);
      shop->pricetxt.push_back(text(std::string(name) + " price"));
    }
    // Bed costs 10, so when a test tries it with 800 coins left, only this flag can be why it is
    // refused.
    shop->Furnitureprint[2].isUnlocked = true;
    shop->owned_txt = text("Gained");
    // The panel starts hidden, so finding it active later proves that the shop opened it.
    noCash = obj("NoCashPanel", nullptr, false);
    shop->invalidCurrencyPanel = noCash;
    // One frame lets the component start, which fills the price texts and the count.
    frames(1);
  }
  BuyFurniture* shop = nullptr;
  engine::GameObject* noCash = nullptr;
};

TEST_F(ShopTest, StartShowsThePricesAndNothingGained) {
  EXPECT_EQ(shop->pricetxt[0]->text, "100");
  EXPECT_EQ(shop->pricetxt[1]->text, "500");
  EXPECT_EQ(shop->owned_txt->text, "0");
}

TEST_F(ShopTest, ExactCashBuysOnePieceAndTheNextAttemptOpensTheNotEnoughCashPanel) {
  setPref("Coins", 500);
  setPref("Side Table", 4);
  shop->UnlockFurniture(1);
  EXPECT_EQ(pref("Coins"), 0);
  EXPECT_EQ(pref("Side Table"), 5);
  EXPECT_EQ(shop->own_nmbr, 1);
  EXPECT_EQ(shop->owned_txt->text, "1");
  EXPECT_EQ(events(resource("sink", 500, "BuySide Table")), 1);
  EXPECT_FALSE(noCash->activeSelf());
  // With 0 coins left the second attempt only opens the panel: cash, stored count and number of
  // logged purchases must stay as the first purchase left them.
  shop->UnlockFurniture(1);
  EXPECT_TRUE(noCash->activeSelf());
  EXPECT_EQ(pref("Coins"), 0);
  EXPECT_EQ(pref("Side Table"), 5);
  EXPECT_EQ(events(resource("sink", 500, "BuySide Table")), 1);
}

TEST_F(ShopTest, ARowCanBeBoughtAgainAndAnUnlockedRowNotAtAll) {
  setPref("Coins", 1000);
  shop->UnlockFurniture(0);
  shop->UnlockFurniture(0);
  EXPECT_EQ(pref("Chair"), 2);
  EXPECT_EQ(pref("Coins"), 800);
  shop->UnlockFurniture(2);
  shop->UnlockFurniture(7);  // no such row
  EXPECT_EQ(pref("Bed"), 0);
  EXPECT_EQ(pref("Coins"), 800);
  // Two chairs count as 2; the refused rows 2 and 7 add nothing.
  EXPECT_EQ(shop->own_nmbr, 2);
}

TEST_F(ShopTest, TheFreePieceIsOfTheRowChosenLastEvenWhenItsPurchaseFailed) {
  setPref("Coins", 150);
  shop->UnlockFurniture(0);  // bought: 50 left
  shop->UnlockFurniture(1);  // too dear
  ASSERT_TRUE(noCash->activeSelf());
  // The reward goes to row 1, the last one passed to UnlockFurniture, takes none of the 50 coins
  // left and closes the panel.
  shop->RewardedUnlock();
  EXPECT_EQ(pref("Side Table"), 1);
  EXPECT_EQ(pref("Chair"), 1);
  EXPECT_EQ(pref("Coins"), 50);
  EXPECT_EQ(shop->own_nmbr, 2);
  EXPECT_EQ(shop->owned_txt->text, "2");
  EXPECT_FALSE(noCash->activeSelf());
}

TEST_F(ShopTest, EachBonusIsPaidOnceHoweverOftenTheRewardIsReported) {
  setPref("Coins", 10);
  shop->GiveReward();  // nothing asked for
  EXPECT_EQ(pref("Coins"), 10);
  // reward2 only records that a bonus is owed. The first GiveReward pays it and clears the flag,
  // 10 + 300 = 310, and the second finds nothing owed.
  shop->reward2();
  EXPECT_EQ(pref("RewardedVideo"), 1);
  EXPECT_TRUE(shop->rewarding);
  shop->GiveReward();
  shop->GiveReward();
  EXPECT_EQ(pref("Coins"), 310);
  EXPECT_EQ(pref("RewardedVideo"), 0);
  noCash->setActive(true);
  // The other bonus has its own key and closes the panel when asked for; it pays 600, so 310
  // becomes 910.
  shop->rewarded();
  EXPECT_FALSE(noCash->activeSelf());
  EXPECT_EQ(pref("Rewarded"), 1);
  shop->GiveReward();
  shop->GiveReward();
  EXPECT_EQ(pref("Coins"), 910);
  EXPECT_EQ(pref("Rewarded"), 0);
  EXPECT_EQ(events(resource("source", 300, "Rewarded Video")), 1);
  EXPECT_EQ(events(resource("source", 600, "Rewarded Video")), 1);
}

TEST_F(ShopTest, ABonusLeftOwedElsewhereIsPaidWithTheNextReward) {
  setPref("Rewarded", 1);  // an ad abandoned on another screen
  // Both keys are now set, so one GiveReward pays 300 + 600 and clears both.
  shop->reward2();
  shop->GiveReward();
  EXPECT_EQ(pref("Coins"), 900);
  EXPECT_EQ(pref("Rewarded"), 0);
  EXPECT_EQ(pref("RewardedVideo"), 0);
}

}  // namespace
}  // namespace heist
