// The furniture stock: how many pieces of an item the player may still place, the integer
// the settings store keeps under the item's name.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace heist::safehouse {

int furnitureStock(engine::World& world, const std::string& item);
void changeFurnitureStock(engine::World& world, const std::string& item, int delta);

}  // namespace heist::safehouse
