// The settings store's per-frame cost: a frame's writes followed by their commit (one
// transaction, synced), a clean frame's commit, and a read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/prefs_store.h"

namespace {

// The store lives in a fresh folder under $HEIST_BENCH_DIR (default: the system temp folder;
// point it at the real disk, since a memory-backed temp folder hides the cost of syncing).
class BenchStore {
 public:
  BenchStore() {
    const char* base = getenv("HEIST_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "heist-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    log_.setEcho(false);
    store_.open(dir_ / "prefs.sqlite3", log_);
  }
  ~BenchStore() {
    store_.close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  engine::PrefsStore& store() { return store_; }

 private:
  std::filesystem::path dir_;
  engine::Log log_;
  engine::PrefsStore store_;
};

std::vector<std::string> makeKeys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("Level" + std::to_string(i) + "_stars");
  return keys;
}

void BM_FrameOf100WritesAndCommit(benchmark::State& state) {
  BenchStore bench;
  const std::vector<std::string> keys = makeKeys(100);
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) bench.store().setInt(key, value);
    bench.store().commit();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FrameOf100WritesAndCommit)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1WriteAndCommit(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  for (auto _ : state) {
    bench.store().setInt("Money", ++value);
    bench.store().commit();
  }
}
BENCHMARK(BM_FrameOf1WriteAndCommit)->Unit(benchmark::kMicrosecond);

void BM_CleanFrameCommit(benchmark::State& state) {
  BenchStore bench;
  bench.store().setInt("Money", 1);
  bench.store().commit();
  for (auto _ : state) bench.store().commit();
}
BENCHMARK(BM_CleanFrameCommit);

void BM_GetInt(benchmark::State& state) {
  BenchStore bench;
  const std::vector<std::string> keys = makeKeys(500);
  for (std::size_t i = 0; i < keys.size(); ++i) bench.store().setInt(keys[i], static_cast<int>(i));
  bench.store().commit();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.store().getInt(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
