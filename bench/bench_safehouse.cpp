// The furniture file: saving a set of 1,000 pieces until it is on disk and reading it back
// (budget 10 ms each), what an edit costs the frame with 1,000 pieces placed (the file is
// written off the frame: budget well under 1 ms), making the 1,000 pieces from it, and
// loading the "Safehouse" scene with saved furniture until the pieces stand in it (1.7 s of
// game time after the scene starts). The game is set up as `heist --headless` sets it up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_game.h"
#include "safehouse/cube_placer.h"
#include "safehouse/game.h"
#include "safehouse/persistable_object.h"

namespace {

// The safehouse scene loaded and its furniture set ready (the placement has loaded it).
heist::safehouse::Game* openSafehouse(heist::Game& game) {
  engine::World& w = game.world();
  if (!w.loadSceneNow("Safehouse")) return nullptr;
  for (int i = 0; i < 110; ++i) w.step(1.0 / 60);
  return heist::safehouse::Game::instance.get();
}

void fill(heist::safehouse::Game& set, int pieces) {
  for (int n = 0; n < pieces; ++n) {
    heist::safehouse::PieceRecord r{n % 10,
                                    "",
                                    {static_cast<float>(n % 30), 0, static_cast<float>(n / 30)},
                                    engine::Quat::euler(0, 90.0f * (n % 4), 0),
                                    {1, 1, 1},
                                    {0.5f, 0.5f, 0.5f, 1}};
    set.Restore(r, set._shapes.size());
  }
}

void FurnitureSave(benchmark::State& state) {
  bench::Session s("heist-bench-safehouse");
  auto* set = s ? openSafehouse(s.game()) : nullptr;
  if (!set) return state.SkipWithError("the safehouse did not open");
  fill(*set, static_cast<int>(state.range(0)));
  // Once a file exists the game writes over it only after it has read it (so a file it
  // could not read is never replaced): read it back first, as the game does on opening.
  set->Save();
  set->Load();
  s.world().step(1.0 / 60);
  for (auto _ : state) {
    set->Save();
    set->storage->flush();  // written off the frame: the whole write, until it is on disk
  }
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(s.data() / "saveFile.txt"));
}
BENCHMARK(FurnitureSave)->Arg(1000)->Unit(benchmark::kMillisecond);

// One edit in edit mode with 1,000 pieces placed, as the frame pays for it: a turn of the
// selected piece, which saves the set. The writes it hands over land between iterations,
// outside the timing, as they do between the frames of a player's edits.
void EditFrame(benchmark::State& state) {
  bench::Session s("heist-bench-safehouse");
  auto* set = s ? openSafehouse(s.game()) : nullptr;
  // (An app-open ad may hold the game's clock: the placement is switched on here.)
  if (set)
    for (engine::GameObject* o : s.world().objectsNamed("Placer")) o->setActive(true);
  auto* placer = heist::safehouse::CubePlacer::instance.get();
  if (!set || !placer) return state.SkipWithError("the safehouse did not open");
  fill(*set, static_cast<int>(state.range(0)));
  set->Save();
  set->Load();
  s.world().step(1.0 / 60);
  placer->currentFurniture = &set->pieces()[0]->gameObject();
  for (auto _ : state) {
    placer->rotate();
    state.PauseTiming();
    set->storage->flush();
    state.ResumeTiming();
  }
}
BENCHMARK(EditFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

void FurnitureLoad(benchmark::State& state) {
  bench::Session s("heist-bench-safehouse");
  auto* set = s ? openSafehouse(s.game()) : nullptr;
  if (!set) return state.SkipWithError("the safehouse did not open");
  fill(*set, static_cast<int>(state.range(0)));
  set->Save();
  for (auto _ : state) {
    set->Load();
    // The old pieces go at the end of the frame, as they would in the game.
    state.PauseTiming();
    s.world().step(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(FurnitureLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

// Reading the file alone: its bytes into records, as Game.Load reads them, without making the
// pieces (which is the engine's copying of templates, measured above).
struct RecordReader : heist::safehouse::PersistableObject {
  std::vector<heist::safehouse::PieceRecord> records;
  void Load(heist::safehouse::GameDataReader& reader) override {
    records.clear();
    const int count = reader.ReadInt();
    for (int n = 0; n < count && reader.remaining() >= 64; ++n) {
      heist::safehouse::PieceRecord r;
      r.shapeId = reader.ReadInt();
      reader.ReadInt();
      r.localPosition = reader.ReadVector3();
      r.localRotation = reader.ReadQuaternion();
      r.localScale = reader.ReadVector3();
      r.color = reader.ReadColor();
      records.push_back(r);
    }
  }
};

void FurnitureFileRead(benchmark::State& state) {
  bench::Session s("heist-bench-safehouse");
  auto* set = s ? openSafehouse(s.game()) : nullptr;
  if (!set) return state.SkipWithError("the safehouse did not open");
  fill(*set, static_cast<int>(state.range(0)));
  set->Save();
  engine::GameObject* holder = s.world().createObject("Reader");
  auto* reader = holder->addComponent<RecordReader>();
  for (auto _ : state) {
    set->storage->Load(*reader);
    benchmark::DoNotOptimize(reader->records.data());
  }
  if (reader->records.size() != static_cast<size_t>(state.range(0)))
    state.SkipWithError("the file did not read back whole");
}
BENCHMARK(FurnitureFileRead)->Arg(1000)->Unit(benchmark::kMillisecond);

void SafehouseSceneLoad(benchmark::State& state) {
  bench::Session s("heist-bench-safehouse");
  auto* set = s ? openSafehouse(s.game()) : nullptr;
  if (!set) return state.SkipWithError("the safehouse did not open");
  fill(*set, static_cast<int>(state.range(0)));
  set->Save();
  for (auto _ : state)
    if (!openSafehouse(s.game())) return state.SkipWithError("the safehouse did not open");
}
BENCHMARK(SafehouseSceneLoad)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
