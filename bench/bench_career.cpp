// The career's budgets: loading the career scene for a mission (its map compiled and its
// navigation mesh read from the bake cache, or baked) and a frame of that mission without drawing,
// every component, physics and navigation included, measured while the level is being played: every
// alarm raised, the guards running after a player they never reach (bench_career_chase.h), and the
// benchmark fails when a frame it measured was not live. The game is set up as `heist --headless`
// sets it up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "bench_career_chase.h"
#include "bench_game.h"

namespace {

using bench::freshDataDir;
using bench::loadMission;
using bench::startGame;

// With the baked mesh cached (the first load bakes it and keeps it; the loads measured read
// it), and with no cache, every load baking.
void CareerSceneLoad(benchmark::State& state, bool cached) {
  auto data = freshDataDir("heist-bench-career");
  auto game =
      startGame(data, cached ? std::vector<std::string>{} : std::vector<std::string>{"nav-cache="});
  if (!game) return state.SkipWithError("the game did not start");
  const int mission = static_cast<int>(state.range(0));
  if (cached && !loadMission(*game, mission))
    return state.SkipWithError("the career scene did not load");
  for (auto _ : state)
    if (!loadMission(*game, mission)) return state.SkipWithError("the career scene did not load");
  game.reset();
  std::filesystem::remove_all(data);
}
void CareerSceneLoad(benchmark::State& state) {
  CareerSceneLoad(state, true);
}
void CareerSceneLoadBaking(benchmark::State& state) {
  CareerSceneLoad(state, false);
}
BENCHMARK(CareerSceneLoad)->Arg(0)->Arg(14)->Arg(15)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(CareerSceneLoadBaking)->Arg(14)->Arg(16)->Unit(benchmark::kMillisecond);

void CareerFrame(benchmark::State& state) {
  auto data = freshDataDir("heist-bench-career");
  auto game = startGame(data);
  if (!game || !loadMission(*game, static_cast<int>(state.range(0))))
    return state.SkipWithError("the career scene did not load");
  engine::World& w = game->world();
  // The alarm points know the player 1 s of game time after the start (the arrival view
  // holds game time first); then every alarm is raised and the chase runs for ten seconds
  // before the measured frames.
  const double start = w.time().time;
  for (int i = 0; i < 1200 && w.time().time < start + 1.5; ++i) {
    bench::Chase::closeAds(w);
    w.step(1.0 / 60);
  }
  bench::Chase chase(w);
  if (!chase.begin()) return state.SkipWithError("the mission has no player");
  std::string why, lost;
  for (int i = 0; i < 600; ++i) {
    chase.keepAway();
    w.step(1.0 / 60);
    if (!chase.live(why) && lost.empty()) lost = "before measuring: " + why;
  }
  int walking = 0;
  for (auto _ : state) {
    chase.keepAway();
    w.step(1.0 / 60);
    if (!chase.live(why) && lost.empty()) lost = "a measured frame was not live: " + why;
    walking = std::max(walking, chase.walking());
  }
  if (lost.empty() && chase.guards() > 0 && chase.walkingFrames() == 0)
    lost = "no guard walked after the player";
  if (!lost.empty()) return state.SkipWithError(lost.c_str());
  state.counters["guards"] = static_cast<double>(chase.guards());
  state.counters["walking"] = walking;
  state.counters["moves"] = chase.moves();
  state.counters["closest_m"] = chase.closest();
  game.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(CareerFrame)->Arg(0)->Arg(15)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
