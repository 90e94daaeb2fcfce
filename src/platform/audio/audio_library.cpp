/*
 * Turns sound definitions into named clips, loading on demand. A folder load passes each file
 * through parsing and synthesis into one shared map, which lookups then read. The loaded flag is
 * set when a load is attempted, not when it succeeds, so a failing default folder is tried and
 * logged by one lookup rather than by each.
 */
#include "platform/audio/audio_library.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/audio/sound_synth.h"

namespace engine {

void AudioLibrary::add(std::shared_ptr<AudioClip> clip) {
  loaded_ = true;
  std::string name = clip->name;
  // A later clip with the same name replaces the earlier one in the map; whoever still shares the
  // old clip keeps it alive.
  clips_[name] = std::move(clip);
}

bool AudioLibrary::loadDocument(const nlohmann::json& doc, const std::string& source,
                                std::string& error) {
  loaded_ = true;
  if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
    error = source + ": /sounds: expected a list of sound definitions";
    return false;
  }
  const auto& sounds = doc["sounds"];
  // Clips are gathered here first, so one bad definition leaves the map as it was instead of half
  // filled from this document.
  std::vector<std::shared_ptr<AudioClip>> made;
  for (size_t i = 0; i < sounds.size(); ++i) {
    std::string e;
    auto clip = synthesizeClip(sounds[i], "/sounds/" + std::to_string(i), e);
    if (!clip) {
      error = source + ": " + e;
      return false;
    }
    made.push_back(std::move(clip));
  }
  for (auto& c : made) add(std::move(c));
  return true;
}

bool AudioLibrary::loadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return false;
  }
  return loadDocument(doc, file.string(), error);
}

bool AudioLibrary::loadFolder(const std::filesystem::path& folder, std::string& error) {
  loaded_ = true;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    error = folder.string() + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting makes it repeatable which file wins a duplicated name.
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (auto& f : files) {
    std::string e;
    // Later files still load after a failure, but only the first error is kept.
    if (!loadFile(f, e) && ok) {
      error = e;
      ok = false;
    }
  }
  return ok;
}

void AudioLibrary::loadDefault() {
  const char* assets = std::getenv("HEIST_ASSETS");
  std::filesystem::path folder = !folder_.empty() ? folder_
                                 : assets         ? std::filesystem::path(assets) / "sounds"
                                                  : std::filesystem::path("assets") / "sounds";
  std::string error;
  if (!loadFolder(folder, error)) world_.log().once("audio:library", "audio", error);
}

std::shared_ptr<const AudioClip> AudioLibrary::find(std::string_view name) {
  if (!loaded_) loadDefault();
  auto it = clips_.find(std::string(name));
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [n, c] : clips_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
