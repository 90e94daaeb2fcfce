// How cost grows with the world: mission 16 tiled N times (bench/tiled_world.h; 15 rooms and
// 4 guards a tile), headless. TiledLoad is the career scene's load with the tiling and the
// bake over every copy; TiledFrame is a frame of the live chase (every alarm raised, each
// guard running after a player it never reaches), as wall time and as the process's
// processor time, with the world's size beside it (`per_tile_us`: the frame over the tiles,
// flat when the cost grows linearly). The process's peak memory is reported too: run one
// size a process (bench/budgets.sh does) for that size's own peak.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_game.h"
#include "tiled_world.h"

namespace {

constexpr int kMission = 16;

bool loadTiled(heist::Game& game, int tiles, std::string& error) {
  if (!bench::loadMission(game, kMission)) {
    error = "the career scene did not load";
    return false;
  }
  return bench::tileMission(game.world(), tiles, error);
}

void TiledLoad(benchmark::State& state) {
  bench::Session s("heist-bench-growth", {"nav-cache="});  // the bake measured, not read
  if (!s) return state.SkipWithError("the game did not start");
  std::string error;
  for (auto _ : state)
    if (!loadTiled(s.game(), static_cast<int>(state.range(0)), error))
      return state.SkipWithError(error.c_str());
  state.counters["tiles"] = static_cast<double>(state.range(0));
  state.counters["peak_rss_mb"] = bench::peakResidentMb();
}
BENCHMARK(TiledLoad)->Arg(1)->Arg(4)->Arg(16)->Arg(36)->Unit(benchmark::kMillisecond);

void TiledFrame(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  bench::Session s("heist-bench-growth", {"nav-cache="});  // the bake measured, not read
  std::string error;
  if (!s || !loadTiled(s.game(), tiles, error))
    return state.SkipWithError(("the tiled mission did not load: " + error).c_str());
  engine::World& w = s.world();
  bench::Chase chase(w);
  std::string why, lost;
  if (!bench::startChase(w, chase, why)) return state.SkipWithError(why.c_str());
  std::vector<double> cpu;
  cpu.reserve(static_cast<size_t>(state.max_iterations));
  int walking = 0;
  for (auto _ : state) {
    chase.keepAway();
    const double c0 = bench::cpuMicros();
    w.step(1.0 / 60);
    cpu.push_back(bench::cpuMicros() - c0);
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
  state.counters["peak_rss_mb"] = bench::peakResidentMb();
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
