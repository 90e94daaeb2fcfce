// The career's budgets: loading the career scene for a mission (its map compiled and its
// navigation mesh read from the bake cache, or baked) and a frame of that mission without drawing,
// every component, physics and navigation included, measured while the level is being played: every
// alarm raised, the guards running after a player they never reach (bench_career_chase.h), and the
// benchmark fails when a frame it measured was not live. The game is set up as `heist --headless`
// sets it up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_game.h"

namespace {

// With the baked mesh cached (the first load bakes it and keeps it; the loads measured read
// it), and with no cache, every load baking.
void CareerSceneLoad(benchmark::State& state, bool cached) {
  bench::Session s("heist-bench-career",
                   cached ? std::vector<std::string>{} : std::vector<std::string>{"nav-cache="});
  if (!s) return state.SkipWithError("the game did not start");
  const int mission = static_cast<int>(state.range(0));
  if (cached && !bench::loadMission(s.game(), mission))
    return state.SkipWithError("the career scene did not load");
  for (auto _ : state)
    if (!bench::loadMission(s.game(), mission))
      return state.SkipWithError("the career scene did not load");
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
  bench::Session s("heist-bench-career");
  if (!s || !bench::loadMission(s.game(), static_cast<int>(state.range(0))))
    return state.SkipWithError("the career scene did not load");
  engine::World& w = s.world();
  bench::Chase chase(w);
  std::string why, lost;
  if (!bench::startChase(w, chase, why)) return state.SkipWithError(why.c_str());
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
}
BENCHMARK(CareerFrame)->Arg(0)->Arg(15)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
