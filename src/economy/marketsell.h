// The black market's sell panel: one row per kind of loot with the number brought home and
// the price of one; selling a row sells every item of that kind at once, pays count × price
// into "Coins", reports it, clears the count and hides the row's button.
#pragma once

#include <vector>

#include "economy/sell_blue_print.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace heist {

class Marketsell : public engine::Component {
 public:
  HEIST_FIELDS(Marketsell);
  // the balance read at the last sale
  HEIST_FIELD(int, coins) = 0;
  HEIST_FIELD(std::vector<engine::Ref<engine::Text>>, quantityTxt);  // entry i shows row i's count
  HEIST_FIELD(std::vector<engine::Ref<engine::Text>>, pricetxt);     // entry i shows row i's price
  HEIST_FIELD(std::vector<SellBluePrint>, sb);                       // the rows

  void Start() override;

  void update_UI();
  void Sell(int index);
};

}  // namespace heist
