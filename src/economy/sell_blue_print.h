// One row of the black market's sell panel, set in the scene: a kind of loot, which is also
// its loot count key, the cash paid per item and the row's sell button.
#pragma once

#include <string>

#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace heist {

struct SellBluePrint {
  HEIST_FIELDS(SellBluePrint);
  HEIST_FIELD(std::string, name);  // the loot item's name and loot count key
  // kept for the scene; quantities go to quantityTxt
  HEIST_FIELD(engine::Ref<engine::Text>, Quantity);
  HEIST_FIELD(int, price) = 0;                           // cash per item
  HEIST_FIELD(engine::Ref<engine::GameObject>, Button);  // shown while the count is above 0
};

}  // namespace heist
