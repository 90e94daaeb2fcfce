// The world's sound clips by name, generated at start from the definition files in
// assets/sounds/*.json ({"sounds": [definition, …]}, see sound_synth.h).
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/world.h"

namespace engine {

class AudioLibrary : public WorldSystem {
 public:
  explicit AudioLibrary(World& world) : world_(world) {}

  // Loads every *.json file of a folder, in name order. Returns false with the first error
  // (file, JSON path, what was expected); the clips of good files are kept.
  bool loadFolder(const std::filesystem::path& folder, std::string& error);
  bool loadFile(const std::filesystem::path& file, std::string& error);
  // Loads the definitions of one document; `source` names it in errors.
  bool loadDocument(const nlohmann::json& doc, const std::string& source, std::string& error);
  void add(std::shared_ptr<AudioClip> clip);

  // The folder the first lookup loads: the game sets it from its assets folder setting, so
  // the sounds are found wherever the game was started from.
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& folder() const { return folder_; }

  // A clip by name, or none. The first lookup loads the sound folder (the one set, else
  // $HEIST_ASSETS/sounds, else assets/sounds) unless something was loaded before.
  std::shared_ptr<const AudioClip> find(std::string_view name);
  std::vector<std::string> names() const;
  size_t size() const { return clips_.size(); }

 private:
  void loadDefault();
  World& world_;
  bool loaded_ = false;
  std::filesystem::path folder_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
