// One row of the furniture blueprint shop, set in the scene: a furniture piece, whose name is
// also its furniture stock key, and the cash one more piece of it costs.
#pragma once

#include <string>

#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

struct BluePrint {
  std::string name;  // the piece's name and furniture stock key ("Chair", "Side Table")
  int index = 0;     // the row's position, for the scene's reader
  int price = 0;     // cash per piece
  engine::Ref<engine::GameObject> Button;  // the row's button, for the scene's reader
  bool isUnlocked = false;                 // a row set unlocked cannot be bought
};

}  // namespace heist
