// The kit's save and load (on the object tagged "Save"). The saved game is its own JSON file
// in the data folder (the "kits-save-file" setting), replaced atomically. Loading changes to
// the saved scene; the SaveLoadManager of that scene then puts the player back, refills the
// inventory and removes the pickups that were gone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/kits/saved_game.h"

namespace engine {

class Pickup;

// Carries a loaded game across the scene change (a world system outlives scenes).
class SavedGameCarrier : public WorldSystem {
 public:
  explicit SavedGameCarrier(World&) {}
  std::optional<kits::SavedGame> pending;
};

class SaveLoadManager : public Component {
 public:
  void Start() override;

  bool savedGameExists() const;
  // Discards the saved game; false + reason on failure.
  bool startNewGame(std::string& error);
  // Scene, player place and facing, inventory, removed pickups. False (logged) when there is
  // no usable saved game or its scene is unknown.
  bool loadGame();
  bool saveGame();
  // The same, with settings-store keys that loading the game writes back first.
  bool saveGame(std::vector<kits::SavedKey> keys);
  // The scene of the saved game, or empty when there is none that can be used.
  std::string savedScene() const;
  // This scene was entered by loading the saved game: the player stands where it was left.
  bool restored() const { return restored_; }
  // Without saving.
  void changeScene(int buildIndex);
  // Every pickup in the world, the held one too.
  void removeAllPickups();

  std::filesystem::path savedGamePath() const;
  // Applies a carried game to this scene (Start does it when one is waiting).
  void restore(const kits::SavedGame& game);

 private:
  bool readSaved(kits::SavedGame& out, std::string& error) const;

  struct Known {
    std::string path;
    Ref<Pickup> pickup;
  };
  std::vector<Known> known_;                // every pickup of the scene at its start
  std::vector<std::string> removedBefore_;  // gone already when this scene was loaded
  bool restored_ = false;
};

}  // namespace engine
