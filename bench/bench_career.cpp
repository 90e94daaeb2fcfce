// The career's budgets: loading the career scene for a mission (its map compiled and its
// navigation mesh baked) and a frame of that mission without drawing, every component,
// physics and navigation included. The game is set up as `heist --headless` sets it up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/game.h"

namespace {

std::filesystem::path freshDataDir() {
  static int count = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("heist-bench-career-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::unique_ptr<heist::Game> startGame(const std::filesystem::path& data) {
  auto game = std::make_unique<heist::Game>();
  heist::GameOptions options;
  options.headless = true;
  options.quiet = true;
  options.dataDir = data.string();
  options.seed = 1;
  std::string error;
  if (!game->init(options, error)) {
    std::fprintf(stderr, "bench_career: %s\n", error.c_str());
    return nullptr;
  }
  game->world().prefs().setInt("PrivacyPolicySet", 1);
  return game;
}

bool loadMission(heist::Game& game, int mission) {
  engine::World& w = game.world();
  w.prefs().setInt("Mission", mission);
  std::string error;
  if (!w.loadSceneNow("CareerMode", &error)) return false;
  // The mission's setup is switched on, compiled and baked within the first frames.
  for (int i = 0; i < 2; ++i) w.step(1.0 / 60);
  return true;
}

void CareerSceneLoad(benchmark::State& state) {
  auto data = freshDataDir();
  auto game = startGame(data);
  if (!game) return state.SkipWithError("the game did not start");
  for (auto _ : state)
    if (!loadMission(*game, static_cast<int>(state.range(0))))
      return state.SkipWithError("the career scene did not load");
  game.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(CareerSceneLoad)->Arg(0)->Arg(14)->Arg(15)->Arg(16)->Unit(benchmark::kMillisecond);

void CareerFrame(benchmark::State& state) {
  auto data = freshDataDir();
  auto game = startGame(data);
  if (!game || !loadMission(*game, static_cast<int>(state.range(0))))
    return state.SkipWithError("the career scene did not load");
  engine::World& w = game->world();
  // Ten seconds in: the start-up steps are over, the exit is open, the guards are walking.
  for (int i = 0; i < 600; ++i) w.step(1.0 / 60);
  for (auto _ : state) w.step(1.0 / 60);
  game.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(CareerFrame)->Arg(0)->Arg(15)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
