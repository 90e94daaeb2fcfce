// The edit panel's furniture list: one button per item, shown while the item's stock is
// above 0, with the stock written beside it. A button standing in a slot of the bar has the
// slot shown and hidden with it, so a row layout on the bar packs the pieces in stock.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace heist::safehouse {

struct ItemButtonPrint {
  HEIST_FIELDS(ItemButtonPrint);
  HEIST_FIELD(std::string, name);  // the item's name and stock key
  HEIST_FIELD(engine::Ref<engine::GameObject>, Button);
  HEIST_FIELD(int, index) = 0;
  HEIST_FIELD(engine::Ref<engine::GameObject>, slot);  // where the button stands, when it has one
};

class ItemButton : public engine::Component {
 public:
  HEIST_FIELDS(ItemButton);
  static inline engine::InstanceSlot<ItemButton> instance;

  HEIST_FIELD(std::vector<ItemButtonPrint>, item);
  // entry i: the stock of item i
  HEIST_FIELD(std::vector<engine::Ref<engine::Text>>, remainingText);
  HEIST_FIELD(engine::Ref<engine::GameObject>, button);  // the last copy made by Dest
  HEIST_FIELD(engine::Ref<engine::Button>, ba);

  void Awake() override;
  void Update() override;

  // One more piece of item `mm` in stock (a placed piece was removed).
  void objname(const std::string& mm);
  // A copy of entry `id`'s button under this object whose press chooses that furniture.
  void Dest(int id);
};

}  // namespace heist::safehouse
