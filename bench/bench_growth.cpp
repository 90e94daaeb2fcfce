// How cost grows with the world: mission 16 tiled N times (bench/tiled_world.h; 15 rooms and
// 4 guards a tile), headless. TiledLoad is the career scene's load with the tiling and the
// bake over every copy; TiledFrame is a frame of the live chase (every alarm raised, each
// guard running after a player it never reaches), as wall time and as the process's
// processor time, with the world's size beside it (`per_tile_us`: the frame over the tiles,
// flat when the cost grows linearly). The process's peak memory is reported too: run one
// size a process (bench/budgets.sh does) for that size's own peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

#include "bench_career_chase.h"
#include "bench_game.h"
#include "tiled_world.h"

namespace {

constexpr int kMission = 16;

double cpuUs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

double peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool loadTiled(heist::Game& game, int tiles, std::string& error) {
  if (!bench::loadMission(game, kMission)) {
    error = "the career scene did not load";
    return false;
  }
  return bench::tileMission(game.world(), tiles, error);
}

void TiledLoad(benchmark::State& state) {
  auto data = bench::freshDataDir("heist-bench-growth");
  auto game = bench::startGame(data, {"nav-cache="});  // the bake measured, not read
  if (!game) return state.SkipWithError("the game did not start");
  std::string error;
  for (auto _ : state)
    if (!loadTiled(*game, static_cast<int>(state.range(0)), error))
      return state.SkipWithError(error.c_str());
  state.counters["tiles"] = static_cast<double>(state.range(0));
  state.counters["peak_rss_mb"] = peakResidentMb();
  game.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(TiledLoad)->Arg(1)->Arg(4)->Arg(16)->Arg(36)->Unit(benchmark::kMillisecond);

void TiledFrame(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  auto data = bench::freshDataDir("heist-bench-growth");
  auto game = bench::startGame(data, {"nav-cache="});  // the bake measured, not read
  std::string error;
  if (!game || !loadTiled(*game, tiles, error))
    return state.SkipWithError(("the tiled mission did not load: " + error).c_str());
  engine::World& w = game->world();
  // As bench_career's frame: the alarm points know the player 1 s in, then every alarm is
  // raised and the chase runs ten seconds before the measured frames.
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
  std::vector<double> cpu;
  cpu.reserve(static_cast<size_t>(state.max_iterations));
  int walking = 0;
  for (auto _ : state) {
    chase.keepAway();
    const double c0 = cpuUs();
    w.step(1.0 / 60);
    cpu.push_back(cpuUs() - c0);
    if (!chase.live(why) && lost.empty()) lost = "a measured frame was not live: " + why;
    walking = std::max(walking, chase.walking());
  }
  if (!lost.empty()) return state.SkipWithError(lost.c_str());
  std::sort(cpu.begin(), cpu.end());
  const double cpuMedian = cpu.empty() ? 0 : cpu[cpu.size() / 2];
  state.counters["tiles"] = tiles;
  state.counters["guards"] = static_cast<double>(chase.guards());
  state.counters["walking"] = walking;
  state.counters["cpu_median_us"] = cpuMedian;
  state.counters["per_tile_us"] = cpuMedian / tiles;
  state.counters["peak_rss_mb"] = peakResidentMb();
  game.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(TiledFrame)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(36)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
