// The game as `heist --headless` sets it up, for the benchmarks that play it: a fresh data
// folder, the game started in it with consent given, a career mission loaded (its map
// compiled and its navigation mesh baked within the first frames) and its chase set going;
// and the process's processor time and peak memory that the benchmarks report.
#pragma once

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "bench_career_chase.h"
#include "platform/ui/button.h"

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

// A game started in a fresh data folder of its own, which goes with it.
class Session {
 public:
  explicit Session(const std::string& prefix, std::vector<std::string> sets = {})
      : data_(freshDataDir(prefix)), game_(startGame(data_, std::move(sets))) {}
  ~Session() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  explicit operator bool() const { return game_ != nullptr; }
  heist::Game& game() { return *game_; }
  engine::World& world() { return game_->world(); }
  const std::filesystem::path& data() const { return data_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<heist::Game> game_;
};

// Frames of a returning player's first moments: the app-open ad that holds game time is
// closed as it comes up, and tonight's job started once its objectives are up (they hold the
// level's time while they are read), as the player does.
inline void settle(engine::World& w, int frames) {
  for (int i = 0; i < frames; ++i) {
    Chase::closeAds(w);
    w.step(1.0 / 60);
    if (engine::GameObject* go = w.find("Panels/ObjectivePanel/StartJob"))
      if (auto* start = go->getComponent<engine::Button>()) start->Press();
  }
}

// The loaded mission played live, as the frame benchmarks measure it: the alarm points know
// the player 1 s of game time after the start (the arrival view holds game time first), then
// every alarm is raised and the chase runs ten seconds. False with the reason when the chase
// could not start or stopped being live.
inline bool startChase(engine::World& w, Chase& chase, std::string& why) {
  const double start = w.time().time;
  for (int i = 0; i < 1200 && w.time().time < start + 1.5; ++i) settle(w, 1);
  if (!chase.begin()) {
    why = "the mission has no player";
    return false;
  }
  for (int i = 0; i < 600; ++i) {
    chase.keepAway();
    w.step(1.0 / 60);
    if (!chase.live(why)) {
      why = "before measuring: " + why;
      return false;
    }
  }
  return true;
}

// The process's processor time (every thread), in microseconds.
inline double cpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// The process's peak resident memory so far, in MB.
inline double peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace bench
