// Frame cost of the engine core and the cost of its lookups.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace {

// Measures a world full of objects that each run an Update and a coroutine every frame, and then
// lookups among 10,000 of them. Fixture registers Busy, creates the objects and steps once, so
// that the coroutines have been started before timing begins. BM_Frame times further steps, while
// the other benchmarks leave the world still and time one kind of lookup each.
struct Busy : engine::Component {
  float value = 0;
  int resumes = 0;
  void Start() override { startRoutine(loop()); }
  void Update() override { value += world().time().deltaTime; }
  engine::Routine loop() {
    for (;;) {
      co_await engine::WaitForNextFrame{};
      ++resumes;
    }
  }
};

struct Fixture {
  engine::TypeRegistry registry;
  // Declared after the registry so that it is destroyed before it.
  std::unique_ptr<engine::World> world;
  explicit Fixture(int objects) {
    registry.component<Busy>("Busy");
    world = std::make_unique<engine::World>(registry);
    world->log().setEcho(false);
    for (int i = 0; i < objects; ++i) {
      auto* g = world->createObject("obj" + std::to_string(i));
      // Every tenth object, from obj0 on, is tagged Loot; none gets the tag that BM_FindWithTag
      // looks for.
      g->setTag(i % 10 == 0 ? "Loot" : "Untagged");
      g->addComponent<Busy>();
    }
    world->step(1.0 / 60);  // starts
  }
};

void BM_Frame(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) f.world->step(1.0 / 60);
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
  Fixture f(10000);
  int i = 0;
  std::string names[16];
  // The names are spread across the objects, from obj0 to obj9195 (15 * 613), so each one exists
  // in the fixture of 10,000.
  for (int k = 0; k < 16; ++k) names[k] = "obj" + std::to_string(k * 613);
  // Masking with 15 cycles through the 16 names, which works because 16 is a power of two.
  for (auto _ : state) benchmark::DoNotOptimize(f.world->find(names[i++ & 15]));
}
BENCHMARK(BM_FindByName);

void BM_FindPath(benchmark::State& state) {
  Fixture f(10000);
  auto* canvas = f.world->createObject("Canvas");
  f.world->createObject("WinPanel", canvas);
  for (auto _ : state) benchmark::DoNotOptimize(f.world->find("Canvas/WinPanel"));
}
BENCHMARK(BM_FindPath);

void BM_FindWithTag(benchmark::State& state) {
  Fixture f(10000);
  // Created after the 10,000 others and the sole holder of its tag.
  f.world->createObject("Player")->setTag("Player");
  for (auto _ : state) benchmark::DoNotOptimize(f.world->findWithTag("Player"));
}
BENCHMARK(BM_FindWithTag);

void BM_FindObjectOfType(benchmark::State& state) {
  Fixture f(10000);
  for (auto _ : state) benchmark::DoNotOptimize(f.world->findObjectOfType<Busy>());
}
BENCHMARK(BM_FindObjectOfType);

}  // namespace

BENCHMARK_MAIN();
