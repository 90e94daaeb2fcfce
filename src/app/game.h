// The game's bootstrap: the type registry, the world, the settings, the data folder, the
// settings store and the scene list, set up from the command line's options.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/scene_files.h"
#include "platform/engine/data_folder_lock.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace heist {

struct GameOptions {
  bool headless = false;
  std::string script;
  std::string dataDir;  // empty: the data-dir setting, then the per-user folder
  std::optional<std::uint64_t> seed;
  double frameTime = 1.0 / 60.0;
  std::string scene;              // empty: the start-up scene (build index 0)
  std::vector<std::string> sets;  // name=value
  bool phone = false;
  bool quiet = false;  // no log echo on stderr
};

class Game {
 public:
  Game();
  ~Game();
  // Sets everything up and loads the first scene; false with a message on bad input.
  bool init(const GameOptions& options, std::string& error);

  engine::World& world() { return *world_; }
  engine::TypeRegistry& registry() { return registry_; }
  engine::SceneFiles& scenes() { return scenes_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  const GameOptions& options() const { return options_; }

 private:
  engine::TypeRegistry registry_;
  std::unique_ptr<engine::World> world_;
  engine::SceneFiles scenes_;
  std::filesystem::path dataDir_;
  engine::DataFolderLock dataLock_;  // held while this game runs on dataDir_
  GameOptions options_;
};

}  // namespace heist
