// The furniture stock: how many pieces of an item the player may still place, the integer
// the settings store keeps under the item's name.
//
// Beside each stock the store counts the pieces of that item the stock has given out for
// placing ("Placed <item>"), written in the same frame (and so the same commit) as the stock
// change. The two together are what the player owns, whatever happens between the store's
// commit and the furniture file's write. The furniture file is the one place of truth for
// what stands in the rooms: when the safehouse reads it, any difference between the file and
// the placed count goes back to (or comes out of) the stock, so after a kill at any moment
// the pieces placed plus the pieces in stock are what the player owned.
#pragma once

#include <map>
#include <string>

namespace engine {
class World;
}

namespace heist::safehouse {

int furnitureStock(engine::World& world, const std::string& item);
// Adds `delta` to the stock (stopping at the ends of the 32-bit range): purchases, gifts.
void changeFurnitureStock(engine::World& world, const std::string& item, int delta);

// The key of an item's placed count.
std::string placedKey(const std::string& item);
int placedCount(engine::World& world, const std::string& item);
// A piece placed: one out of the stock and counted as placed.
void takeForPlacing(engine::World& world, const std::string& item);
// A placed piece removed: back into the stock.
void giveBackFromPlacing(engine::World& world, const std::string& item);

// Squares the stock with the pieces the furniture file holds (`inFile`, per item; items
// that are counted but absent from the file are listed with 0). The first time (no placed
// counts yet, a player from before they were kept) the counts are taken from the file and
// the stock is left as it is.
void settleStock(engine::World& world, const std::map<std::string, int>& inFile);

}  // namespace heist::safehouse
