// Allocations per steady-state frame of every scene a player spends time in (a counting
// allocator replaces the global operator new in this binary; the budget is zero), one line a
// scene so a new allocation shows where it comes from, and the peak resident memory of the
// headless game. Career missions and free mode are measured in a live chase (every alarm
// raised, the player kept out of reach: bench_career_chase.h). A CLI that prints figures.
//   bench_allocations [FRAMES [SCENE...]]   (600 frames; every career mission, "Free mode",
//                                             BlackMarket, Safehouse and MainMenu)
//   a SCENE is a scene name or "career:N" for mission N
//   HEIST_ALLOC_TRACE=N prints where the first N counted allocations of each scene come from
#include <execinfo.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/game.h"
#include "bench_career_chase.h"
#include "platform/nav/nav_bake_cache.h"
#include "platform/nav/nav_system.h"

namespace {
std::atomic<long long> gAllocations{0};
std::atomic<bool> gCounting{false};
int gTraces = 0;  // allocations still to trace in this scene

void trace() {
  if (gTraces <= 0) return;
  --gTraces;
  gCounting = false;
  void* frames[24];
  const int n = backtrace(frames, 24);
  std::fprintf(stderr, "-- allocation\n");
  backtrace_symbols_fd(frames, n, 2);
  gCounting = true;
}

void* allocate(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    trace();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* allocateAligned(std::size_t size, std::align_val_t align) {
  if (gCounting.load(std::memory_order_relaxed)) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    trace();
  }
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return allocateAligned(size, a);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

struct Measured {
  long long count = 0;
  double perFrame = 0;
  std::string note;
  bool ok = true;
};

// Loads one scene, plays it for ten seconds and counts the allocations of `frames` more.
Measured measure(engine::World& w, const std::string& scene, int frames, int traces) {
  Measured m;
  std::string sceneName = scene, error;
  if (scene.rfind("career:", 0) == 0) {
    w.prefs().setInt("Mission", std::atoi(scene.c_str() + 7));
    sceneName = "CareerMode";
  }
  if (!w.loadSceneNow(sceneName, &error)) {
    m.ok = false;
    m.note = error;
    return m;
  }
  // The alarm points know the player 1 s of game time in (an app-open ad may hold it first).
  const double start = w.time().time;
  for (int i = 0; i < 1200 && w.time().time < start + 1.5; ++i) {
    bench::Chase::closeAds(w);
    w.step(1.0 / 60);
  }
  bench::Chase chase(w);
  const bool chased = chase.begin();
  std::string why, lost;
  for (int i = 0; i < 600; ++i) {
    bench::Chase::closeAds(w);
    chase.keepAway();
    w.step(1.0 / 60);
  }
  // A load's baked mesh goes to the cache on a thread of the cache's own: that write (it may
  // still be under way, headless frames being short) is the load's, not a frame's.
  if (engine::NavBakeCache* cache = w.system<engine::NavSystem>().bakeCache()) cache->flush();
  gAllocations = 0;
  gTraces = traces;
  if (traces > 0) std::fprintf(stderr, "== %s\n", scene.c_str());
  gCounting = true;
  for (int i = 0; i < frames; ++i) {
    chase.keepAway();
    w.step(1.0 / 60);
    if (chased && !chase.live(why) && lost.empty()) lost = why;
  }
  gCounting = false;
  m.count = gAllocations.load();
  m.perFrame = static_cast<double>(m.count) / frames;
  if (!chased)
    m.note = "no player";
  else if (!lost.empty())
    m.note = "NOT LIVE: " + lost;
  else
    m.note = "live, " + std::to_string(chase.guards()) +
             " guards, one walking after the player in " +
             std::to_string(chase.walkingFrames() * 100 / frames) + " % of frames, player moved " +
             std::to_string(chase.moves()) + " times";
  m.ok = lost.empty();
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  std::vector<std::string> scenes(argv + std::min(argc, 2), argv + argc);
  if (scenes.empty()) {
    for (int mission = 0; mission <= 16; ++mission)
      scenes.push_back("career:" + std::to_string(mission));
    for (const char* s : {"Free mode", "BlackMarket", "Safehouse", "MainMenu"}) scenes.push_back(s);
  }
  const int traces =
      std::getenv("HEIST_ALLOC_TRACE") ? std::atoi(std::getenv("HEIST_ALLOC_TRACE")) : 0;
  const auto data = std::filesystem::temp_directory_path() /
                    ("heist-bench-allocations-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  double most = 0;
  long long total = 0;
  std::string where;
  bool ok = true;
  {
    heist::Game game;
    heist::GameOptions o;
    o.headless = true;
    o.quiet = true;
    o.dataDir = data.string();
    o.seed = 1;
    std::string error;
    if (!game.init(o, error)) {
      std::fprintf(stderr, "bench_allocations: %s\n", error.c_str());
      return 2;
    }
    engine::World& w = game.world();
    w.prefs().setInt("PrivacyPolicySet", 1);
    for (const std::string& scene : scenes) {
      const Measured m = measure(w, scene, frames, traces);
      std::printf("  %-14s %5lld allocations in %d frames, %.3f a frame  (%s)\n", scene.c_str(),
                  m.count, frames, m.perFrame, m.note.c_str());
      ok = ok && m.ok;
      total += m.count;
      if (m.perFrame > most) {
        most = m.perFrame;
        where = scene;
      }
    }
  }
  std::printf(
      "allocations: %lld in %d steady-state frames of each of %zu scenes; at most %.3f a frame "
      "(%s) (budget 0)\n",
      total, frames, scenes.size(), most, most > 0 ? where.c_str() : "every scene");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("memory: peak resident %.1f MB headless through those scenes (budget 64 MB)\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::filesystem::remove_all(data);
  return ok ? 0 : 1;
}
