// The game as `heist --headless` sets it up, for the benchmarks that play it: a fresh data
// folder, the game started in it with consent given, and a career mission loaded (its map
// compiled and its navigation mesh baked within the first frames).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"

namespace bench {

inline std::filesystem::path freshDataDir(const std::string& prefix) {
  static int count = 0;
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::unique_ptr<heist::Game> startGame(const std::filesystem::path& data,
                                              std::vector<std::string> sets = {}) {
  auto game = std::make_unique<heist::Game>();
  heist::GameOptions options;
  options.headless = true;
  options.quiet = true;
  options.dataDir = data.string();
  options.seed = 1;
  options.sets = std::move(sets);
  std::string error;
  if (!game->init(options, error)) {
    std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
    return nullptr;
  }
  game->world().prefs().setInt("PrivacyPolicySet", 1);
  return game;
}

inline bool loadMission(heist::Game& game, int mission) {
  engine::World& w = game.world();
  w.prefs().setInt("Mission", mission);
  std::string error;
  if (!w.loadSceneNow("CareerMode", &error)) return false;
  // The mission's setup is switched on, compiled and baked within the first frames.
  for (int i = 0; i < 2; ++i) w.step(1.0 / 60);
  return true;
}

}  // namespace bench
