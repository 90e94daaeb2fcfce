// The record of every call the analytics services receive, in order: one line each,
// appended to a file in the data folder and kept in memory for tests and the runner's
// `expect event`. Lines carry event names and parameters only, nothing about the player.
//   firebase level_start ID="Career Mode Mission 1"
//   ga resource source "Currency" 300 "Rewarded Video" "Coins"
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/opened_file.h"
#include "platform/engine/world.h"

namespace engine::sdk {

class AnalyticsLog : public WorldSystem {
 public:
  explicit AnalyticsLog(World& world) : world_(world) {}

  void append(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }
  int count(std::string_view line) const;
  // Forgets the kept lines (the file keeps them).
  void clear() { lines_.clear(); }

  // A text in double quotes, with `"` and `\` escaped and control characters as blanks, so
  // every call stays on one line and reads back as one script word.
  static std::string quote(std::string_view text);

 private:
  World& world_;
  std::vector<std::string> lines_;
  OpenedFile file_;
  std::filesystem::path openPath_;
  bool failed_ = false;
};

}  // namespace engine::sdk
