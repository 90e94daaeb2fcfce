// Windowed frame time under Xvfb: the window demo, a generated scene of 2,000 boxes and 200
// UI elements, the heaviest career mission (16, a live chase, ten seconds in) at each
// "Graphic" quality (0 low, 1 medium, 2 high), free mode, the black market and the safehouse in
// edit mode with 500 pieces, each as the median and 99th percentile per frame (step and draw with
// the GPU finished) with the median processor time of all the process's threads in a frame, and
// cold start to the first drawn frame. The window is 1280x720 unless `--size WxH` (or
// HEIST_BENCH_SIZE=WxH) says otherwise; the Xvfb screen must be at least that large. Each
// benchmark also reports the process's peak resident memory so far (run one benchmark a
// process, as bench/budgets.sh does, for a scene's own peak). Run under xvfb-run; without a
// display the benchmarks are skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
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
#include "safehouse/editmode.h"
#include "safehouse/game.h"
#include "safehouse/nxt_mission.h"

namespace {

using Clock = std::chrono::steady_clock;

// The assets folder: $HEIST_ASSETS, else ./assets (benchmarks run from the repository root).
std::string assetsDir() {
  const char* env = std::getenv("HEIST_ASSETS");
  return env && *env ? env : "assets";
}

// The window's size: --size WxH, else HEIST_BENCH_SIZE, else 1280x720.
int gWidth = 1280, gHeight = 720;

bool parseSize(const std::string& text, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X'))
    return false;
  if (a < 160 || b < 120 || a > 16384 || b > 16384) return false;
  w = a, h = b;
  return true;
}

engine::WindowOptions windowOptions() {
  engine::WindowOptions o;
  o.width = gWidth;
  o.height = gHeight;
  o.vsync = false;          // measure the work, not the display's refresh
  o.audioDriver = "dummy";  // the mixer runs as in the game, with no card needed
  o.assetsDir = assetsDir();
  // HEIST_BENCH_FIXED_RESOLUTION=1: the 3D view always at the quality's scale, for comparing.
  const char* fixed = std::getenv("HEIST_BENCH_FIXED_RESOLUTION");
  o.dynamicResolution = !(fixed && *fixed && *fixed != '0');
  return o;
}

double peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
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
    ready = window.open(*world, windowOptions(), error);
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
  state.counters["peak_rss_mb"] = peakResidentMb();
  state.counters["width"] = gWidth;
  state.counters["height"] = gHeight;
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
  std::vector<double> ms, cpu;
  for (int i = 0; i < 10; ++i) s.frame();  // warm up: pictures and font atlases
  for (auto _ : state) {
    auto t0 = Clock::now();
    double c0 = cpuMs();
    s.frame();
    cpu.push_back(cpuMs() - c0);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  report(state, ms, &cpu);
  state.counters["view_scale"] = s.window.viewScale();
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

// The floor of a frame at the window's size: a camera clearing to a colour and nothing else,
// drawn at the default quality, so the 3D view is still scaled up over the window and the
// frame shown: what every frame pays for the window's pixels alone.
void BM_EmptyFrame(benchmark::State& state) {
  Stage s;
  if (!s.open()) {
    state.SkipWithError(("no window: " + s.error).c_str());
    return;
  }
  s.world->prefs().setInt("Graphic", 0);
  auto* cam = s.world->createObject("Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::Camera>();
  runFrames(state, s);
}
BENCHMARK(BM_EmptyFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// The whole game set up as the executable sets it up (a returning player, consent given, no
// app-open ad), with its window open.
struct GameStage {
  std::filesystem::path data;
  std::unique_ptr<heist::Game> game;
  engine::GameWindow window;
  std::string error;

  explicit GameStage(int quality) {
    data = std::filesystem::temp_directory_path() /
           ("heist-bench-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    game = std::make_unique<heist::Game>();
    heist::GameOptions options;
    options.headless = true;  // set up as the windowed game; the window is opened here
    options.quiet = true;
    options.dataDir = data.string();
    options.seed = 1;
    options.sets = {"assets-dir=" + assetsDir(), "ads.fill.app-open=0"};
    if (!game->init(options, error)) {
      error = "the game did not start: " + error;
      game.reset();
      return;
    }
    engine::World& w = game->world();
    w.prefs().setInt("PrivacyPolicySet", 1);
    w.prefs().setInt("Graphic", quality);
    if (!window.open(w, windowOptions(), error)) {
      error = "no window: " + error;
      game.reset();
      return;
    }
    w.setRendering(true);
  }
  ~GameStage() {
    if (game) game->world().setRendering(false);
    window.close();
    game.reset();
    std::filesystem::remove_all(data);
  }
  bool ok() const { return game != nullptr; }
  engine::World& world() { return game->world(); }
  bool load(const std::string& scene) {
    return world().loadSceneNow(scene, &error) || (error = scene + ": " + error, false);
  }
  void frame() {
    window.pumpEvents();
    world().step(1.0 / 60.0);
    window.draw();
    window.gl().Finish();
  }
  // Plays `seconds` of real time (a panel that holds the level's time still lets them pass),
  // closing any full-screen ad that opens.
  void play(double seconds) {
    const double until = world().time().unscaledTime + seconds;
    for (int i = 0; i < 6000 && world().time().unscaledTime < until; ++i) {
      bench::Chase::closeAds(world());
      frame();
    }
  }
};

// Measures the benchmark's frames; `before` runs ahead of each (outside the time), `check`
// after each, returning false with a reason when the frame measured was not the scene's.
template <class Before, class Check>
void measure(benchmark::State& state, GameStage& g, Before before, Check check) {
  std::vector<double> ms, cpu;
  ms.reserve(static_cast<size_t>(state.max_iterations));
  cpu.reserve(static_cast<size_t>(state.max_iterations));
  std::string lost, why;
  for (auto _ : state) {
    before();
    auto t0 = Clock::now();
    double c0 = cpuMs();
    g.frame();
    cpu.push_back(cpuMs() - c0);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (!check(why) && lost.empty()) lost = "a measured frame was not live: " + why;
  }
  if (!lost.empty()) return state.SkipWithError(lost.c_str());
  report(state, ms, &cpu);
  state.counters["instances"] = static_cast<double>(g.window.lastInstanceCount());
  state.counters["draws"] = static_cast<double>(g.window.lastDrawCount());
  state.counters["triangles"] = static_cast<double>(g.window.lastTriangleCount());
  state.counters["view_scale"] = g.window.viewScale();
}

// The heaviest mission as the game plays it: mission 16 loaded, its alarms raised and ten
// seconds of a live chase played (the guards running after a player they never reach,
// bench_career_chase.h), then measured at the quality given; a measured frame that is not
// live (a catch, the failure screen, an ad holding the game) fails it.
void BM_Mission16Frame(benchmark::State& state) {
  GameStage g(static_cast<int>(state.range(0)));
  if (!g.ok()) return state.SkipWithError(g.error.c_str());
  engine::World& w = g.world();
  w.prefs().setInt("Mission", 16);
  if (!g.load("CareerMode")) return state.SkipWithError(g.error.c_str());
  // The alarm points know the player 1 s of game time in; the player reads tonight's job and
  // starts it, as a player does before walking in.
  g.play(1.5);
  if (engine::GameObject* go = w.find("Panels/ObjectivePanel/StartJob"))
    if (auto* start = go->getComponent<engine::Button>()) start->Press();
  bench::Chase chase(w);
  if (!chase.begin()) return state.SkipWithError("the mission has no player");
  std::string why;
  for (int i = 0; i < 600; ++i) {
    chase.keepAway();
    g.frame();
    if (!chase.live(why)) return state.SkipWithError(("before measuring: " + why).c_str());
  }
  measure(
      state, g, [&] { chase.keepAway(); }, [&](std::string& reason) { return chase.live(reason); });
  if (chase.guards() > 0 && chase.walkingFrames() == 0)
    return state.SkipWithError("no guard walked after the player");
  state.counters["guards"] = static_cast<double>(chase.guards());
}
BENCHMARK(BM_Mission16Frame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Free mode at the default quality: the neighbourhood from the start point, its traffic and
// patrols running, the player standing and turning slowly.
void BM_FreeModeFrame(benchmark::State& state) {
  GameStage g(0);
  if (!g.ok()) return state.SkipWithError(g.error.c_str());
  if (!g.load("Free mode")) return state.SkipWithError(g.error.c_str());
  g.play(2.0);
  engine::World& w = g.world();
  engine::Ref<engine::GameObject> player = w.findWithTag("Player");
  if (!player) return state.SkipWithError("free mode has no player");
  measure(
      state, g, [] {},
      [&](std::string& why) {
        if (w.activeSceneName() != "Free mode") why = "the scene changed to " + w.activeSceneName();
        if (w.suspended()) why = "a full-screen ad holds the game";
        return why.empty();
      });
}
BENCHMARK(BM_FreeModeFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// The black market at the default quality: the hall with its lanterns after the how-to is
// closed, the player standing by the door as one arrives.
void BM_BlackMarketFrame(benchmark::State& state) {
  GameStage g(0);
  if (!g.ok()) return state.SkipWithError(g.error.c_str());
  if (!g.load("BlackMarket")) return state.SkipWithError(g.error.c_str());
  g.play(1.0);
  engine::World& w = g.world();
  if (engine::GameObject* go = w.find("Panels/Tutorial/GotIt"))
    if (auto* gotIt = go->getComponent<engine::Button>()) gotIt->Press();
  g.play(1.0);
  measure(
      state, g, [] {},
      [&](std::string& why) {
        if (w.activeSceneName() != "BlackMarket")
          why = "the scene changed to " + w.activeSceneName();
        if (w.suspended()) why = "a full-screen ad holds the game";
        return why.empty();
      });
}
BENCHMARK(BM_BlackMarketFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// The safehouse's edit mode with 500 pieces standing in the bungalow's room: the house owned,
// the pieces made through the furniture set and saved, edit mode entered from the room's
// zone as a player walking in enters it.
void BM_SafehouseEditFrame(benchmark::State& state) {
  GameStage g(0);
  if (!g.ok()) return state.SkipWithError(g.error.c_str());
  engine::World& w = g.world();
  w.prefs().setInt("Bungalow", 1);
  w.prefs().setInt("selectedHouse", 0);
  if (!g.load("Safehouse")) return state.SkipWithError(g.error.c_str());
  g.play(2.0);  // the furniture set has read its file
  auto* set = heist::safehouse::Game::instance.get();
  engine::GameObject* zoneObject = nullptr;
  for (engine::GameObject* o : w.objectsNamed("Bungalow Room Edit Zone")) zoneObject = o;
  auto* zone = zoneObject ? zoneObject->getComponent<heist::safehouse::NxtMission>() : nullptr;
  engine::GameObject* player = w.findWithTag("Player");
  auto* body = player ? player->getComponent<engine::Collider>() : nullptr;
  if (!set || !zone || !zone->grid || !body)
    return state.SkipWithError("the safehouse has no furniture set, room zone or player");
  const int pieces = static_cast<int>(state.range(0));
  const engine::Vec3 at = zone->grid->transform().position();
  for (int n = 0; n < pieces; ++n) {
    heist::safehouse::PieceRecord r{n % 10,    "",
                                    {},        engine::Quat::euler(0, 90.0f * (n % 4), 0),
                                    {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};
    if (heist::safehouse::Shape* s = set->Restore(r, set->_shapes.size()))
      s->transform().setPosition(at + engine::Vec3{static_cast<float>(n % 25) * 0.4f - 5, 0,
                                                   static_cast<float>(n / 25) * 0.4f - 4});
  }
  set->Save();
  zone->OnTriggerEnter(*body);
  g.play(1.5);
  auto* edit = heist::safehouse::Editmode::instance.get();
  if (!edit || !edit->editing) return state.SkipWithError("edit mode did not open");
  measure(
      state, g, [] {},
      [&](std::string& why) {
        if (!edit->editing) why = "edit mode closed";
        if (set->pieces().size() < static_cast<size_t>(pieces)) why = "pieces went missing";
        return why.empty();
      });
  state.counters["pieces"] = static_cast<double>(set->pieces().size());
}
BENCHMARK(BM_SafehouseEditFrame)->Arg(500)->Iterations(300)->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv) {
  std::string size;
  if (const char* env = std::getenv("HEIST_BENCH_SIZE")) size = env;
  // --size WxH or --size=WxH, taken out before the benchmark library reads the rest.
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      size = argv[++i];
    } else if (a.rfind("--size=", 0) == 0) {
      size = a.substr(7);
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!size.empty() && !parseSize(size, gWidth, gHeight)) {
    std::fprintf(stderr, "bench_window: expected --size WxH (at least 160x120), got %s\n",
                 size.c_str());
    return 2;
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
