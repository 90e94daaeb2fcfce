// Allocations per steady-state frame of a career mission (a counting allocator replaces the
// global operator new in this binary; the budget is zero) and the peak resident memory of
// the headless game through the mission. A CLI that prints its figures.
//   bench_allocations [MISSION] [FRAMES]   (default mission 16, 600 frames)
#include <execinfo.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/game.h"

namespace {
std::atomic<long long> gAllocations{0};
std::atomic<bool> gCounting{false};
int gTraces = 0;  // HEIST_ALLOC_TRACE=N prints where the first N counted allocations come from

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
  if (gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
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

int main(int argc, char** argv) {
  const int mission = argc > 1 ? std::atoi(argv[1]) : 16;
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;
  const auto data = std::filesystem::temp_directory_path() /
                    ("heist-bench-allocations-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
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
    w.prefs().setInt("Mission", mission);
    if (!w.loadSceneNow("CareerMode", &error)) {
      std::fprintf(stderr, "bench_allocations: %s\n", error.c_str());
      return 2;
    }
    // Ten seconds in: the start-up steps are over and the guards walk.
    for (int i = 0; i < 600; ++i) w.step(1.0 / 60);
    gAllocations = 0;
    if (const char* t = std::getenv("HEIST_ALLOC_TRACE")) gTraces = std::atoi(t);
    gCounting = true;
    for (int i = 0; i < frames; ++i) w.step(1.0 / 60);
    gCounting = false;
    std::printf(
        "allocations: mission %d, %d steady-state frames: %.2f allocations a frame "
        "(budget 0)\n",
        mission, frames, static_cast<double>(gAllocations.load()) / frames);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("memory: peak resident %.1f MB headless through mission %d (budget 64 MB)\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0, mission);
  std::filesystem::remove_all(data);
  return 0;
}
