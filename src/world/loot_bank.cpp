#include "world/loot_bank.h"

#include "level/level_outcome.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/back_key_stack.h"
#include "platform/kits/inventory_manager.h"
#include "platform/physics/collider.h"
#include "shell/progress_counter.h"
#include "world/house_loot.h"

namespace heist {

void LootBank::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // A caught player's run is over, as in the career: walking to the van during the catch's
  // caption or after the failure screen banks nothing and opens nothing.
  if (levelLost(world())) return;
  std::string line = Bank();
  if (report) report->text = line;
  if (!panel) return;
  panel->setActive(true);
  // The exit panel is on top: the back key closes it as Stay does.
  engine::Ref<LootBank> self(this);
  world().system<engine::BackKeyStack>().open(
      *this,
      [self] {
        if (self) self->Stay();
      },
      panel.get());
}

std::string LootBank::Bank() {
  engine::World& w = world();
  engine::GameObject* holder = w.findWithTag("Int");
  auto* inventory = holder ? holder->getComponent<engine::InventoryManager>() : nullptr;
  if (!inventory) {
    w.log().once("LootBank.inventory", "world", "exit: no inventory (tag \"Int\") to bank");
    return "Nothing to bank";
  }
  if (levelLost(w)) return "Nothing to bank";
  HouseLoot* houses = w.findObjectOfType<HouseLoot>();
  std::string names;
  int count = 0;
  for (const engine::InventoryItem& item : inventory->items()) {
    if (item.name.empty()) continue;
    addToKey(w.prefs(), item.name, item.quantity > 0 ? item.quantity : 1);
    // Banked, it stays taken from its house until the next day.
    if (houses) houses->markTaken(item.name);
    names += (names.empty() ? "" : ", ") + item.name;
    ++count;
  }
  if (count == 0) return "Nothing to bank";
  // Banked loot leaves the bag, so walking in again does not count it twice.
  inventory->DestroyAllItems();
  banked += count;
  if (bankSound) bankSound->play();
  return "Banked: " + names;
}

void LootBank::Stay() {
  if (auto* stack = world().findSystem<engine::BackKeyStack>()) stack->close(*this);
  if (panel) panel->setActive(false);
}

}  // namespace heist
