/*
 * Reads and adjusts item counts held in the settings store; an item without a key counts as 0.
 */
#include "safehouse/furniture_stock.h"

#include "platform/engine/world.h"

namespace heist::safehouse {

int furnitureStock(engine::World& world, const std::string& item) {
  return world.prefs().getInt(item, 0);
}

void changeFurnitureStock(engine::World& world, const std::string& item, int delta) {
  if (item.empty()) return;
  world.prefs().setInt(item, world.prefs().getInt(item, 0) + delta);
}

}  // namespace heist::safehouse
