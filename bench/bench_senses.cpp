// The guards' senses at scale: mission 16 tiled 16 times (bench/tiled_world.h), 64 guards,
// every one with its eyes, ears and round, headless. The player walks to and fro in front of
// the first tile's guards (so some of them see and hear, the rest look out over empty rooms
// and walk their rounds) and a noise is made every second. `SensesFrame/1` is a frame with
// the senses and the rounds on; `SensesFrame/2` the senses on with the rounds off (every
// guard stands at its post and looks about); `SensesFrame/0` every GuardSenses, GuardRound
// and the player's visibility and noise switched off. 2 against 0 is what the senses
// themselves cost; 1 against 2 what 64 guards walking cost. The frame's processor time is
// reported as `cpu_median_us` beside the wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_game.h"
#include "guards/guard_round.h"
#include "guards/guard_senses.h"
#include "guards/player_noise.h"
#include "guards/player_visibility.h"
#include "platform/engine/noise_board.h"
#include "platform/kits/first_person_controller.h"
#include "tiled_world.h"

namespace {

constexpr int kMission = 16;
constexpr int kTiles = 16;

template <class T>
void enableAll(engine::World& w, bool on) {
  for (T* c : w.findObjectsOfType<T>(true)) c->setEnabled(on);
}

void SensesFrame(benchmark::State& state) {
  const bool senses = state.range(0) != 0;
  const bool rounds = state.range(0) == 1;
  bench::Session s("heist-bench-senses");
  std::string error;
  if (!s || !bench::loadMission(s.game(), kMission) ||
      !bench::tileMission(s.world(), kTiles, error))
    return state.SkipWithError(("the tiled mission did not load: " + error).c_str());
  engine::World& w = s.world();
  bench::settle(w, 90);
  enableAll<heist::GuardSenses>(w, senses);
  enableAll<heist::GuardRound>(w, rounds);
  enableAll<heist::PlayerVisibility>(w, senses);
  enableAll<heist::PlayerNoise>(w, senses);
  auto* player = w.findObjectOfType<engine::FirstPersonController>();
  if (!player) return state.SkipWithError("the mission has no player");
  const size_t guards = w.findObjectsOfType<heist::GuardSenses>().size();
  // To and fro, a second each way, and a noise every second.
  int frame = 0;
  auto drive = [&] {
    player->setScriptedMove({0, (frame / 60) % 2 ? 1.0f : -1.0f});
    if (frame % 60 == 0) engine::makeNoise(w, player->transform().position(), "drop", 6);
    ++frame;
  };
  for (int i = 0; i < 300; ++i) {
    drive();
    w.step(1.0 / 60);
  }
  std::vector<double> cpu;
  cpu.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    drive();
    const double c0 = bench::cpuMicros();
    w.step(1.0 / 60);
    cpu.push_back(bench::cpuMicros() - c0);
  }
  std::sort(cpu.begin(), cpu.end());
  state.counters["senses"] = senses ? 1 : 0;
  state.counters["rounds"] = rounds ? 1 : 0;
  state.counters["guards"] = static_cast<double>(guards);
  state.counters["cpu_median_us"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
}
// The senses alone: every one of the 64 guards looks and listens once (what the frame
// spreads over its looks: five a second each, so a 60 Hz frame carries a twelfth of this),
// and the player's visibility is measured once (ten times a second).
void SensesLook(benchmark::State& state) {
  bench::Session s("heist-bench-senses");
  std::string error;
  if (!s || !bench::loadMission(s.game(), kMission) ||
      !bench::tileMission(s.world(), kTiles, error))
    return state.SkipWithError(("the tiled mission did not load: " + error).c_str());
  engine::World& w = s.world();
  bench::settle(w, 90);
  std::vector<heist::GuardSenses*> guards = w.findObjectsOfType<heist::GuardSenses>();
  auto* visibility = w.findObjectOfType<heist::PlayerVisibility>();
  for (auto _ : state) {
    for (heist::GuardSenses* g : guards) g->look();
    if (visibility) visibility->measure();
  }
  state.counters["guards"] = static_cast<double>(guards.size());
}
BENCHMARK(SensesLook)->Unit(benchmark::kMicrosecond);

BENCHMARK(SensesFrame)->Arg(1)->Arg(2)->Arg(0)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
