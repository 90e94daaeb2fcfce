// Windowed frame time under Xvfb at 1280x720: the window demo, a generated scene of 2,000
// boxes and 200 UI elements, the heaviest career mission (16, a live chase, ten seconds in)
// at each "Graphic" quality (0 low, 1 medium, 2 high), each as the median and 99th
// percentile per frame (step and draw with the GPU finished) with the median processor time
// of all the process's threads in a frame, and cold start to the first drawn frame. Run under
// xvfb-run; without a display the benchmarks are skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "app/game.h"
#include "bench_career_chase.h"
#include "platform/data/scene_files.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/present/game_window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"

namespace {

using Clock = std::chrono::steady_clock;

// The assets folder: $HEIST_ASSETS, else ./assets (benchmarks run from the repository root).
std::string assetsDir() {
  const char* env = std::getenv("HEIST_ASSETS");
  return env && *env ? env : "assets";
}

struct Stage {
  engine::TypeRegistry registry;
  engine::SceneFiles scenes;
  std::unique_ptr<engine::World> world;
  engine::GameWindow window;
  bool ready = false;
  std::string error;

  Stage() {
    engine::registerRenderTypes(registry);
    engine::registerUiTypes(registry);
    world = std::make_unique<engine::World>(registry);
    world->log().setEcho(false);
  }
  bool open() {
    engine::WindowOptions o;
    o.vsync = false;          // measure the work, not the display's refresh
    o.audioDriver = "dummy";  // the mixer runs as in the game, with no card needed
    o.assetsDir = assetsDir();
    ready = window.open(*world, o, error);
    if (ready) world->setRendering(true);
    return ready;
  }
  void frame() {
    window.pumpEvents();
    world->step(1.0 / 60.0);
    window.draw();
    window.gl().Finish();  // count the GPU's work in the frame
  }
};

void boxesAndWidgets(engine::World& w) {
  auto* cam = w.createObject("Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::Camera>();
  cam->transform().setPosition({0, 25, -60});
  cam->transform().setRotation(engine::Quat::euler(20, 0, 0));
  w.createObject("Sun")->addComponent<engine::Light>()->transform().setRotation(
      engine::Quat::euler(50, -30, 0));
  for (int i = 0; i < 2000; ++i) {
    auto* r = w.createObject("Box")->addComponent<engine::MeshRenderer>();
    r->transform().setPosition({static_cast<float>(i % 50) * 2 - 50, static_cast<float>(i / 500),
                                static_cast<float>(i / 50 % 10) * 2});
    r->color = {0.3f + static_cast<float>(i % 7) * 0.1f, 0.5f, 0.6f, 1};
  }
  auto* canvas = w.createObject("Canvas");
  canvas->addComponent<engine::RectTransform>();
  canvas->addComponent<engine::Canvas>();
  for (int i = 0; i < 200; ++i) {
    auto* o = w.createObject("Widget", canvas);
    auto* rt = o->addComponent<engine::RectTransform>();
    rt->sizeDelta = {60, 40};
    rt->setAnchoredPosition(
        {static_cast<float>(i % 20) * 80 - 800, static_cast<float>(i / 20) * 50 - 250});
    o->addComponent<engine::Image>()->sprite = i % 2 ? "button" : "";
  }
}

// The processor time of every thread of the process (the rasteriser's workers included), in
// milliseconds: the frame's work, which a busy machine stretches far less than its wall time.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void report(benchmark::State& state, std::vector<double>& ms, std::vector<double>* cpu = nullptr) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["budget_median_ratio"] = ms[ms.size() / 2] / 16.7;
  if (cpu && !cpu->empty()) {
    std::sort(cpu->begin(), cpu->end());
    state.counters["cpu_median_ms"] = (*cpu)[cpu->size() / 2];
  }
}

void runFrames(benchmark::State& state, Stage& s) {
  std::vector<double> ms;
  for (int i = 0; i < 10; ++i) s.frame();  // warm up: pictures and font atlases
  for (auto _ : state) {
    auto t0 = Clock::now();
    s.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  report(state, ms);
}

void BM_WindowDemoFrame(benchmark::State& state) {
  Stage s;
  std::string error;
  if (!s.scenes.open(assetsDir(), error) || !s.open()) {
    state.SkipWithError(("no window: " + s.error + error).c_str());
    return;
  }
  s.world->setSceneProvider(&s.scenes);
  if (!s.world->loadSceneNow("WindowDemo", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  runFrames(state, s);
}
BENCHMARK(BM_WindowDemoFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_BoxesAndWidgetsFrame(benchmark::State& state) {
  Stage s;
  if (!s.open()) {
    state.SkipWithError(("no window: " + s.error).c_str());
    return;
  }
  boxesAndWidgets(*s.world);
  runFrames(state, s);
  state.counters["instances"] = static_cast<double>(s.window.lastInstanceCount());
}
BENCHMARK(BM_BoxesAndWidgetsFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// The heaviest mission as the game plays it: the whole game set up, mission 16 loaded, its
// alarms raised and ten seconds of a live chase played (the guards running after a player
// they never reach, bench_career_chase.h), then measured at the quality given; a measured
// frame that is not live (a catch, the failure screen, an ad holding the game) fails it.
void BM_Mission16Frame(benchmark::State& state) {
  auto data =
      std::filesystem::temp_directory_path() / ("heist-bench-window-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  {
    heist::Game game;
    heist::GameOptions options;
    options.headless = true;  // set up as the windowed game; the window is opened here
    options.quiet = true;
    options.dataDir = data.string();
    options.seed = 1;
    options.sets = {"assets-dir=" + assetsDir()};
    std::string error;
    if (!game.init(options, error)) {
      state.SkipWithError(("the game did not start: " + error).c_str());
      return;
    }
    engine::World& w = game.world();
    w.prefs().setInt("PrivacyPolicySet", 1);
    w.prefs().setInt("Graphic", static_cast<int>(state.range(0)));
    w.prefs().setInt("Mission", 16);
    engine::GameWindow window;
    engine::WindowOptions o;
    o.vsync = false;
    o.audioDriver = "dummy";
    o.assetsDir = assetsDir();
    if (!window.open(w, o, error)) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    w.setRendering(true);
    if (!w.loadSceneNow("CareerMode", &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto frame = [&] {
      window.pumpEvents();
      w.step(1.0 / 60.0);
      window.draw();
      window.gl().Finish();
    };
    // The alarm points know the player 1 s of game time in (a returning player's app-open ad
    // is closed first); then every alarm is raised and the guards run after a player they
    // never reach, for ten seconds before the measured frames and through them.
    const double start = w.time().time;
    for (int i = 0; i < 1200 && w.time().time < start + 1.5; ++i) {
      bench::Chase::closeAds(w);
      frame();
    }
    // The player reads tonight's job and starts it, as a player does before walking in.
    if (engine::GameObject* go = w.find("Panels/ObjectivePanel/StartJob"))
      if (auto* start = go->getComponent<engine::Button>()) start->Press();
    bench::Chase chase(w);
    if (!chase.begin()) {
      state.SkipWithError("the mission has no player");
      return;
    }
    std::string why, lost;
    for (int i = 0; i < 600; ++i) {
      chase.keepAway();
      frame();
      if (!chase.live(why) && lost.empty()) lost = "before measuring: " + why;
    }
    std::vector<double> ms, cpu;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    cpu.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
      chase.keepAway();
      auto t0 = Clock::now();
      double c0 = cpuMs();
      frame();
      cpu.push_back(cpuMs() - c0);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (!chase.live(why) && lost.empty()) lost = "a measured frame was not live: " + why;
    }
    if (lost.empty() && chase.guards() > 0 && chase.walkingFrames() == 0)
      lost = "no guard walked after the player";
    if (!lost.empty()) {
      state.SkipWithError(lost.c_str());
      return;
    }
    report(state, ms, &cpu);
    state.counters["guards"] = static_cast<double>(chase.guards());
    state.counters["instances"] = static_cast<double>(window.lastInstanceCount());
    w.setRendering(false);
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_Mission16Frame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame: registry, world, window, GL, font, pictures, scene.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    Stage s;
    std::string error;
    if (!s.scenes.open(assetsDir(), error) || !s.open()) {
      state.SkipWithError(("no window: " + s.error + error).c_str());
      return;
    }
    s.world->setSceneProvider(&s.scenes);
    s.world->loadSceneNow("WindowDemo", &error);
    s.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  report(state, ms);
  if (!ms.empty()) state.counters["budget_ratio"] = ms[ms.size() / 2] / 1000.0;
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
