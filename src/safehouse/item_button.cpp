/*
 * Shows and hides the furniture buttons by stock, and makes button copies that select an item when
 * pressed. Update asks furnitureStock again on each call, so a stock changed elsewhere shows up
 * without a notification.
 */
#include "safehouse/item_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/event_trigger.h"
#include "safehouse/cube_placer.h"
#include "safehouse/furniture_stock.h"

namespace heist::safehouse {

void ItemButton::Awake() {
  if (!instance) instance = this;
}

void ItemButton::Update() {
  for (const ItemButtonPrint& p : item) {
    const bool inStock = furnitureStock(world(), p.name) > 0;
    if (p.Button) p.Button->setActive(inStock);
    if (p.slot) p.slot->setActive(inStock);
  }
  for (size_t n = 0; n < remainingText.size(); ++n) {
    if (!remainingText[n]) continue;
    // Texts pair with items by position; one past the end of the items shows 0.
    remainingText[n]->text =
        n < item.size() ? std::to_string(furnitureStock(world(), item[n].name)) : std::string("0");
  }
}

void ItemButton::objname(const std::string& mm) {
  // Lowers the placed count as it raises the stock, so their sum stays the same.
  giveBackFromPlacing(world(), mm);
}

void ItemButton::Dest(int id) {
  if (id < 0 || static_cast<size_t>(id) >= item.size() || !item[static_cast<size_t>(id)].Button)
    return;
  engine::GameObject* copy =
      world().instantiate(*item[static_cast<size_t>(id)].Button, &gameObject());
  button = copy;
  ba = copy->getComponent<engine::Button>();
  auto* trigger = copy->getComponent<engine::EventTrigger>();
  if (!trigger) trigger = copy->addComponent<engine::EventTrigger>();
  // The listener captures only the id and looks the placer up at press time, so it holds no
  // pointer that could go stale.
  trigger->addEntry(engine::EventTriggerType::PointerDown).addListener([id] {
    if (CubePlacer::instance) CubePlacer::instance->FurnitureSelect(id);
  });
}

}  // namespace heist::safehouse
