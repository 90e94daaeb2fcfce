/*
 * Keeps two integers per item in the settings store, the stock and the placed count, and moves
 * pieces between them. Placing and removing both go through movePieces, which changes the two by
 * opposite amounts; settleStock uses the same path to follow the furniture file. Writes for an
 * empty item name are skipped.
 */
#include "safehouse/furniture_stock.h"

#include "platform/engine/saturating_sum.h"
#include "platform/engine/world.h"

namespace heist::safehouse {

namespace {
// Set once the placed counts are kept, so a player from before them is not charged for the
// furniture already standing.
constexpr const char* kCountsKept = "Placed Counted";
}  // namespace

int furnitureStock(engine::World& world, const std::string& item) {
  return world.prefs().getInt(item, 0);
}

void changeFurnitureStock(engine::World& world, const std::string& item, int delta) {
  if (item.empty()) return;
  world.prefs().setInt(item, engine::saturatingAdd(world.prefs().getInt(item, 0), delta));
}

std::string placedKey(const std::string& item) {
  return "Placed " + item;
}

int placedCount(engine::World& world, const std::string& item) {
  return world.prefs().getInt(placedKey(item), 0);
}

// A negative toPlaced moves pieces back to the stock.
static void movePieces(engine::World& world, const std::string& item, int toPlaced) {
  if (item.empty()) return;
  auto& prefs = world.prefs();
  prefs.setInt(item, engine::saturatingAdd(prefs.getInt(item, 0), -toPlaced));
  prefs.setInt(placedKey(item), engine::saturatingAdd(prefs.getInt(placedKey(item), 0), toPlaced));
}

void takeForPlacing(engine::World& world, const std::string& item) {
  movePieces(world, item, 1);
}

void giveBackFromPlacing(engine::World& world, const std::string& item) {
  movePieces(world, item, -1);
}

void settleStock(engine::World& world, const std::map<std::string, int>& inFile) {
  auto& prefs = world.prefs();
  const bool kept = prefs.hasKey(kCountsKept);
  for (const auto& [item, placed] : inFile) {
    if (item.empty()) continue;
    if (kept) {
      const int counted = prefs.getInt(placedKey(item), 0);
      // With 3 counted and 5 in the file, 2 come out of the stock; with 5 counted and 3 in the
      // file, 2 go back.
      if (counted != placed) movePieces(world, item, placed - counted);
    } else if (placed != 0 || prefs.hasKey(placedKey(item))) {
      // A zero is written only over a key that already exists.
      prefs.setInt(placedKey(item), placed);
    }
  }
  // Set after the loop, so the next call compares counts instead of adopting them.
  if (!kept) prefs.setInt(kCountsKept, 1);
}

}  // namespace heist::safehouse
