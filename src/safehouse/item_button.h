// The edit panel's furniture list: one button per item, shown while the item's stock is
// above 0, with the stock written beside it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace heist::safehouse {

struct ItemButtonPrint {
  std::string name;  // the item's name and stock key
  engine::Ref<engine::GameObject> Button;
  int index = 0;
};

class ItemButton : public engine::Component {
 public:
  static inline engine::InstanceSlot<ItemButton> instance;

  std::vector<ItemButtonPrint> item;
  std::vector<engine::Ref<engine::Text>> remainingText;  // entry i: the stock of item i
  engine::Ref<engine::GameObject> button;                // the last copy made by Dest
  engine::Ref<engine::Button> ba;

  void Awake() override;
  void Update() override;

  // One more piece of item `mm` in stock (a placed piece was removed).
  void objname(const std::string& mm);
  // A copy of entry `id`'s button under this object whose press chooses that furniture.
  void Dest(int id);
};

}  // namespace heist::safehouse
