// The furniture blueprint shop: each purchase adds one piece of a kind to its furniture
// stock, which the safehouse editor counts down as pieces are placed. With too little cash
// the not-enough-cash panel opens, offering the row last chosen for free or a rewarded
// bonus of 600; a second rewarded bonus pays 300. A bonus is paid once for each reward the
// ad service reports, however often it reports it.
#pragma once

#include <vector>

#include "economy/blue_print.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class Text;
}

namespace heist {

class BuyFurniture : public engine::Component {
 public:
  HEIST_FIELDS(BuyFurniture);
  HEIST_FIELD(std::vector<BluePrint>, Furnitureprint);                 // the rows
  HEIST_FIELD(engine::Ref<engine::GameObject>, invalidCurrencyPanel);  // the not-enough-cash panel
  // entry i shows row i's price
  HEIST_FIELD(std::vector<engine::Ref<engine::Text>>, pricetxt);
  HEIST_FIELD(int, bindex) = 0;  // the row chosen last
  // pieces obtained since the start
  HEIST_FIELD(int, own_nmbr) = 0;
  HEIST_FIELD(engine::Ref<engine::Text>, owned_txt);
  HEIST_FIELD(bool, rewarding) = false;  // a rewarded ad of this panel is owed its reward

  void Start() override;

  void UnlockFurniture(int index);
  void RewardedUnlock();
  void rewarded();
  void reward2();
  void GiveReward();

 private:
  const BluePrint* row(int index, const char* what);
  void gained();
  void askForReward();
};

}  // namespace heist
