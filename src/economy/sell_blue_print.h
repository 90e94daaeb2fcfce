// One row of the black market's sell panel, set in the scene: a kind of loot, which is also
// its loot count key, the cash paid per item and the row's sell button.
#pragma once

#include <string>

#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace heist {

struct SellBluePrint {
  std::string name;                        // the loot item's name and loot count key
  engine::Ref<engine::Text> Quantity;      // kept for the scene; quantities go to quantityTxt
  int price = 0;                           // cash per item
  engine::Ref<engine::GameObject> Button;  // shown while the count is above 0
};

}  // namespace heist
