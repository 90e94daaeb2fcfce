// The scene list and the scene files in assets/scenes/: scenes.json fixes the build indices
// ({"scenes": [{"name": "Startup", "file": "startup.json"}, …]}); each scene is a JSON file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

class SceneFiles : public SceneProvider {
 public:
  // Reads the scene list; false with a message naming the file and place when it is wrong.
  bool open(const std::filesystem::path& assetsFolder, std::string& error);

  int sceneCount() const override { return static_cast<int>(entries_.size()); }
  std::string sceneName(int buildIndex) const override;
  int buildIndex(std::string_view name) const override;
  bool build(World& world, const std::string& name, std::string& error) override;
  // The scene's file is there and reads as a scene (an object with an "objects" array); the
  // document read is kept for the build that follows.
  bool check(const std::string& name, std::string& error) override;

  const std::filesystem::path& assetsFolder() const { return assets_; }
  std::filesystem::path sceneFile(const std::string& name) const;

 private:
  struct Entry {
    std::string name;
    std::string file;
  };
  std::filesystem::path assets_;
  std::vector<Entry> entries_;
  std::string checkedName_;  // the scene whose document `checked_` holds, read by check()
  Json checked_;
};

// Reads a JSON file; false with "file:line:column: message" on a syntax error.
bool readJsonFile(const std::filesystem::path& file, Json& out, std::string& error);

}  // namespace engine
