// The kit's saved game: the scene, the player's place and facing, the held items and the
// pickups that are gone. Kept as JSON in its own file in the data folder.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine::kits {

struct SavedItem {
  std::string path;  // the pickup's home path in its scene
  std::string name;  // the item's name in the inventory
};

// A settings-store key the game wants back as it was when the game was saved (the career's
// mission number, for one), written before the saved scene loads.
struct SavedKey {
  std::string key;
  int value = 0;
};

struct SavedGame {
  std::string scene;
  Vec3 position;
  float yaw = 0, pitch = 0;
  std::vector<SavedItem> inventory;  // pick-up order
  std::vector<std::string> removed;  // home paths of pickups that are gone
  std::vector<SavedKey> keys;        // optional in the file: absent is none
};

std::string encodeSavedGame(const SavedGame& game);
// False with the reason (what is wrong and where) on anything but a well-formed saved game.
bool decodeSavedGame(const std::string& text, SavedGame& out, std::string& error);

}  // namespace engine::kits
