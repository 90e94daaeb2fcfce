// 1,000 tweens running at once: the tween step of one frame.
#include <benchmark/benchmark.h>

#include "platform/anim/tween.h"
#include "platform/anim/tween_system.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace {

using namespace engine;

// Creates 1,000 objects with one endlessly looping tween each, split evenly over four kinds, then
// times only the tween system's lateStep at 60 frames a second.
void BM_Tweens1000(benchmark::State& state) {
  TypeRegistry registry;
  registerEngineTypes(registry);
  World world(registry);
  world.log().setEcho(false);
  // The remainder of i / 4 picks the kind, so each case gets 250 tweens.
  for (int i = 0; i < 1000; ++i) {
    Transform& t = world.createObject("t")->transform();
    switch (i % 4) {
      case 0:
        tween::scaleTo(t, 0.9f, 0.8f).setLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        tween::localMoveTo(t, {5, 0, 0}, 1).setLoops(-1, LoopType::Yoyo);
        break;
      case 2:
        tween::rotateBy(t, Vec3::up(), 360, 2).setLoops(-1);
        break;
      default:
        tween::shakePosition(t, 1, 10).setLoops(-1);
        break;
    }
  }
  TweenSystem& tweens = world.system<TweenSystem>();
  // Calls the system directly instead of World::step, which keeps the cost of the 1,000 objects'
  // own frame out of the result.
  for (auto _ : state) tweens.lateStep(1.0f / 60, 1.0f / 60);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_Tweens1000);

}  // namespace

BENCHMARK_MAIN();
