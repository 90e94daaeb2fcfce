// What the shop panels say about the piece in front of the player: the blueprint shop's one
// buy button buys the row chosen last (the not-enough-cash panel then names that piece and
// shows its picture), a catalogue's caption names the shown model with its price, or says it
// is owned or in use, and the sell panel's list opens at the first kind of loot held.
#include "economy/buy_furniture.h"
#include "economy/catalogue_caption.h"
#include "economy/catalogue_select.h"
#include "economy/marketsell.h"
#include "economy/sell_list_start.h"
#include "economy/shop_choice.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

#include "economy_fixture.h"

namespace heist {
namespace {

class ShopChoiceTest : public fixture::EconomyTest {
 protected:
  // Rows "Chair" at 100 and "Bed" at 500, each a tile with its picture and "Chosen" frame.
  void SetUp() override {
    shop = obj("BuyPanel")->addComponent<BuyFurniture>();
    for (auto [name, price] : {std::pair{"Chair", 100}, {"Bed", 500}}) {
      BluePrint bp;
      bp.name = name;
      bp.price = price;
      bp.Button = obj(std::string("Row ") + name);
      obj("Icon", bp.Button.get())->addComponent<engine::Image>()->sprite =
          std::string("picture of ") + name;
      obj("Chosen", bp.Button.get(), false);
      shop->Furnitureprint.push_back(bp);
    }
    noCash = obj("NoCashPanel", nullptr, false);
    shop->invalidCurrencyPanel = noCash;
    choice = obj("Choice")->addComponent<ShopChoice>();
    choice->shop = shop;
    choice->buyLabel = text("Buy label");
    choice->freeLabel = text("Free label");
    choice->freeIcon = obj("Piece")->addComponent<engine::Image>();
    frames(1);
  }
  bool marked(int row) {
    return shop->Furnitureprint[static_cast<size_t>(row)]
        .Button->transform()
        .find("Chosen")
        ->gameObject()
        .activeSelf();
  }

  BuyFurniture* shop = nullptr;
  ShopChoice* choice = nullptr;
  engine::GameObject* noCash = nullptr;
};

TEST_F(ShopChoiceTest, TheChosenRowAloneIsMarkedAndNamedOnTheBuyButtonAndTheFreeOffer) {
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(1));
  EXPECT_EQ(choice->buyLabel->text, "Buy Chair for 100");
  choice->Choose(1);
  EXPECT_FALSE(marked(0));
  EXPECT_TRUE(marked(1));
  EXPECT_EQ(choice->buyLabel->text, "Buy Bed for 500");
  EXPECT_EQ(choice->freeLabel->text, "Take the Bed free");
  EXPECT_EQ(choice->freeIcon->sprite, "picture of Bed");
  // A row the shop does not have leaves the choice where it was.
  choice->Choose(2);
  choice->Choose(-1);
  EXPECT_EQ(choice->chosen, 1);
  EXPECT_TRUE(marked(1));
  EXPECT_EQ(choice->buyLabel->text, "Buy Bed for 500");
}

TEST_F(ShopChoiceTest, BuyBuysTheChosenRowAndAShortageOffersThatPieceFree) {
  setPref("Coins", 600);
  choice->Choose(1);
  choice->Buy();
  EXPECT_EQ(pref("Bed"), 1);
  EXPECT_EQ(pref("Coins"), 100);
  EXPECT_EQ(events(resource("sink", 500, "BuyBed")), 1);
  choice->Buy();  // 100 left: too little for a bed
  EXPECT_TRUE(noCash->activeSelf());
  EXPECT_EQ(pref("Bed"), 1);
  shop->RewardedUnlock();
  EXPECT_EQ(pref("Bed"), 2);
  EXPECT_EQ(pref("Chair"), 0);
  EXPECT_EQ(pref("Coins"), 100);
}

class CaptionTest : public fixture::EconomyTest {
 protected:
  // A sofa screen of three models: "Sofa 1" free, "Sofa 2" at 300, "Sofa 3" at 450.
  void SetUp() override {
    engine::GameObject* holder = obj("Sofas", nullptr, false);
    screen = holder->addComponent<SofaSelect>();
    for (int i = 0; i < 3; ++i) {
      screen->models.emplace_back(obj("Model " + std::to_string(i)));
      SofaPrints e;
      e.name = "Sofa " + std::to_string(i + 1);
      e.price = i == 0 ? 0 : 150 + 150 * i;
      screen->entries.push_back(e);
    }
    caption = obj("Caption")->addComponent<CatalogueCaption>();
    caption->screen = holder;
    caption->nameText = text("Name");
    caption->priceText = text("Price");
    caption->coin = obj("Coin");
  }
  void open() {
    screen->gameObject().setActive(true);
    frames(2);
  }

  SofaSelect* screen = nullptr;
  CatalogueCaption* caption = nullptr;
};

TEST_F(CaptionTest, NamesTheShownModelWithItsPriceOrSaysItIsOwnedOrInUse) {
  setPref("Sofa 3", 1);        // bought before
  setPref("selectedsofa", 0);  // the free one stands in the safehouse
  open();
  struct Shown {
    const char* name;
    const char* price;
    bool coin;
  };
  for (const Shown& want : {Shown{"Sofa 1", "In use", false}, Shown{"Sofa 2", "300", true},
                            Shown{"Sofa 3", "Owned", false}}) {
    EXPECT_EQ(caption->nameText->text, want.name);
    EXPECT_EQ(caption->priceText->text, want.price) << want.name;
    EXPECT_EQ(caption->coin->activeSelf(), want.coin) << want.name;
    screen->Next();
    frames(1);
  }
  // Buying the shown model makes it the one in use.
  setPref("Coins", 300);
  screen->Next();  // round to Sofa 2
  frames(1);
  screen->Unlock();
  frames(1);
  EXPECT_EQ(caption->nameText->text, "Sofa 2");
  EXPECT_EQ(caption->priceText->text, "In use");
  EXPECT_FALSE(caption->coin->activeSelf());
}

class SellListTest : public fixture::EconomyTest {
 protected:
  // Eight rows of 100 in two columns, set down the first column then the second, in a list
  // that shows 300 of its 400.
  void SetUp() override {
    panel = obj("SellPanel", nullptr, false);
    auto* view = rect("Rows", panel, {400, 300});
    scroll = view->gameObject().addComponent<engine::ScrollRect>();
    content = rect("Content", &view->gameObject(), {400, 400});
    content->pivot = {0.5f, 1};
    content->anchorMin = content->anchorMax = {0.5f, 1};
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = engine::MovementType::Clamped;
    market = panel->addComponent<Marketsell>();
    for (int i = 0; i < 8; ++i) {
      auto* row = rect("Row " + std::to_string(i), &content->gameObject(), {200, 100});
      row->anchorMin = row->anchorMax = {0.5f, 1};
      row->setAnchoredPosition(place(i % 4 * 2 + i / 4));
      rows.push_back(row);
      SellBluePrint sb;
      sb.name = "Loot " + std::to_string(i);
      sb.price = 10;
      sb.Button = obj("Sell", &row->gameObject());
      market->sb.push_back(sb);
    }
    auto* start = panel->addComponent<SellListStart>();
    start->market = market;
    start->list = scroll;
  }
  engine::RectTransform* rect(const std::string& name, engine::GameObject* parent,
                              engine::Vec2 size) {
    auto* rt = obj(name, parent)->addComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  // The n-th place in reading order: two a line, lines 100 apart.
  static engine::Vec2 place(int n) {
    return {n % 2 == 0 ? -100.0f : 100.0f, -50.0f - 100.0f * static_cast<float>(n / 2)};
  }
  // Opens the panel with these kinds held; the row standing in each place, in reading order.
  std::vector<int> opened(const std::vector<int>& held) {
    for (int i = 0; i < 8; ++i) setPref("Loot " + std::to_string(i), 0);
    for (int i : held) setPref("Loot " + std::to_string(i), 2);
    market->update_UI();
    content->setAnchoredPosition({0, 100});  // left scrolled down last time
    panel->setActive(true);
    frames(1);
    std::vector<int> order;
    for (int n = 0; n < 8; ++n)
      for (int i = 0; i < 8; ++i)
        if (rows[static_cast<size_t>(i)]->anchoredPosition() == place(n)) order.push_back(i);
    EXPECT_EQ(content->anchoredPosition().y, 0) << "the list starts at its top";
    panel->setActive(false);
    return order;
  }

  engine::GameObject* panel = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  Marketsell* market = nullptr;
  std::vector<engine::RectTransform*> rows;
};

TEST_F(SellListTest, TheKindsHeldTakeTheFirstPlacesEachTimeThePanelOpens) {
  EXPECT_EQ(opened({6, 3}), (std::vector<int>{3, 6, 0, 1, 2, 4, 5, 7}));
  // After a sale, the next opening puts what is still held first.
  EXPECT_EQ(opened({6}), (std::vector<int>{6, 0, 1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(opened({}), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace heist
