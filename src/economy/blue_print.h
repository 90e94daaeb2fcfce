// One row of the furniture blueprint shop, set in the scene: a furniture piece, whose name is
// also its furniture stock key, and the cash one more piece of it costs.
#pragma once

#include <string>

#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

struct BluePrint {
  HEIST_FIELDS(BluePrint);
  // the piece's name and furniture stock key ("Chair", "Side Table")
  HEIST_FIELD(std::string, name);
  HEIST_FIELD(int, index) = 0;  // the row's position, for the scene's reader
  HEIST_FIELD(int, price) = 0;  // cash per piece
  HEIST_FIELD(engine::Ref<engine::GameObject>, Button);  // the row's button, for the scene's reader
  HEIST_FIELD(bool, isUnlocked) = false;                 // a row set unlocked cannot be bought
};

}  // namespace heist
