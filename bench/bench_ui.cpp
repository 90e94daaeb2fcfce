// 1,000 UI elements under a canvas, hit-tested as the event system does every frame.
#include <benchmark/benchmark.h>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace {

using namespace engine;

// Builds one canvas tree that three benchmarks share in shape but not in state, since each
// constructs its own Scene. The constructor registers the types, creates the world, fills it and
// steps it once, so the first frame falls outside the timed loops. From there the benchmarks time
// a bare raycast, a whole world step with a moving pointer, and a rebuild of the draw list.
struct Scene {
  TypeRegistry registry;
  // Declared after the registry it is built from, so it is destroyed first.
  std::unique_ptr<World> world;
  Scene() {
    registerEngineTypes(registry);
    registerUiTypes(registry);
    world = std::make_unique<World>(registry);
    world->log().setEcho(false);
    GameObject* canvas = world->createObject("Canvas");
    canvas->addComponent<Canvas>();
    world->createObject("EventSystem")->addComponent<EventSystem>();
    // 40 panels of 25 buttons each: a deep enough tree to be honest about the walk.
    for (int p = 0; p < 40; ++p) {
      GameObject* panel = world->createObject("panel", canvas);
      auto* prt = panel->addComponent<RectTransform>();
      prt->sizeDelta = {400, 400};
      // Eight columns by five rows: x runs from -800 to 740 and y from -450 to 350. The panels are
      // 400 wide but only 220 apart, so neighbours overlap.
      prt->setAnchoredPosition(
          {static_cast<float>((p % 8) * 220 - 800), static_cast<float>((p / 8) * 200 - 450)});
      // 24 buttons plus the panel's own Image make 25 elements, and 40 panels make 1,000.
      for (int b = 0; b < 24; ++b) {
        GameObject* button = world->createObject("button", panel);
        auto* rt = button->addComponent<RectTransform>();
        rt->sizeDelta = {60, 40};
        rt->setAnchoredPosition(
            {static_cast<float>((b % 6) * 64 - 160), static_cast<float>((b / 6) * 44 - 80)});
        button->addComponent<Image>();
      }
      panel->addComponent<Image>();
    }
    world->step(1.0 / 60);
  }
};

void BM_HitTest1000(benchmark::State& state) {
  Scene s;
  UiSystem& ui = s.world->system<UiSystem>();
  float x = 0;
  for (auto _ : state) {
    // Sweeps x in steps of 37 up to 1924, the first value above 1900, then returns to 0: 53
    // positions along y = 540.
    x = x > 1900 ? 0 : x + 37;
    benchmark::DoNotOptimize(ui.raycast({x, 540}));
  }
  // A fixed figure, 40 * (1 + 24); it must be changed by hand along with the loops in Scene.
  state.counters["elements"] = 1000;
}
BENCHMARK(BM_HitTest1000);

// A whole frame with the mouse moving over the elements: layout, hit test and events.
void BM_FrameWithPointer1000(benchmark::State& state) {
  Scene s;
  float x = 0;
  for (auto _ : state) {
    x = x > 1900 ? 0 : x + 37;
    s.world->input().setMousePosition({x, 540});
    s.world->step(1.0 / 60);
  }
}
BENCHMARK(BM_FrameWithPointer1000);

void BM_DrawList1000(benchmark::State& state) {
  Scene s;
  UiDrawList list;
  for (auto _ : state) {
    list.build(*s.world);
    benchmark::DoNotOptimize(list.items().data());
  }
  // Counts the items of the last build, as the same list is rebuilt in each iteration.
  state.counters["items"] = static_cast<double>(list.items().size());
}
BENCHMARK(BM_DrawList1000);

}  // namespace

BENCHMARK_MAIN();
