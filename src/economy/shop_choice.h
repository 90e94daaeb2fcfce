// The blueprint shop's one buy button. A tap on a row chooses its piece (the row's child
// "Chosen" shows on that row alone); the buy button, whose label names the chosen piece and
// its price, buys one of it through the shop, so a shortage of cash opens the shop's
// not-enough-cash panel for that piece, which names it and shows the row's picture (the
// row's child "Icon").
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace heist {

class BuyFurniture;

class ShopChoice : public engine::Component {
 public:
  HEIST_FIELDS(ShopChoice);
  HEIST_FIELD(engine::Ref<BuyFurniture>, shop);      // its rows' buttons are the rows chosen from
  HEIST_FIELD(engine::Ref<engine::Text>, buyLabel);  // "Buy Chair for 100"
  HEIST_FIELD(engine::Ref<engine::Text>,
              freeLabel);  // the not-enough-cash panel's "Take the Chair free"
  HEIST_FIELD(engine::Ref<engine::Image>, freeIcon);  // and its picture of the piece
  HEIST_FIELD(int, chosen) = 0;                       // the row the buy button buys

  void Start() override;

  void Choose(int index);
  void Buy();

 private:
  void show();
};

}  // namespace heist
