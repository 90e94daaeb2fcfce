// Listing the audio sources of a scene with 500 of them, as the level does every frame.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace {

using namespace engine;

struct Scene {
  TypeRegistry registry;
  std::unique_ptr<World> world;
  Scene() {
    registerEngineTypes(registry);
    world = std::make_unique<World>(registry);
    world->log().setEcho(false);
    for (int i = 0; i < 500; ++i) {
      auto* s = world->createObject("speaker")->addComponent<AudioSource>();
      s->playOnAwake = false;
    }
  }
};

// The listing itself, then muting every source as the sound switch does.
void BM_ListAndMute500(benchmark::State& state) {
  Scene s;
  AudioSystem& audio = s.world->system<AudioSystem>();
  bool mute = false;
  for (auto _ : state) {
    mute = !mute;
    for (AudioSource* src : audio.sources()) src->setMute(mute);
    benchmark::DoNotOptimize(audio.sources().data());
  }
  state.counters["sources"] = static_cast<double>(audio.sources().size());
}
BENCHMARK(BM_ListAndMute500);

// Copying the listing into weak references (a component keeping the list for later).
void BM_CollectRefs500(benchmark::State& state) {
  Scene s;
  AudioSystem& audio = s.world->system<AudioSystem>();
  std::vector<Ref<AudioSource>> refs;
  for (auto _ : state) {
    audio.collectSources(refs);
    benchmark::DoNotOptimize(refs.data());
  }
}
BENCHMARK(BM_CollectRefs500);

// The same answer from the world's type index, for comparison.
void BM_FindObjectsOfType500(benchmark::State& state) {
  Scene s;
  for (auto _ : state) benchmark::DoNotOptimize(s.world->findObjectsOfType<AudioSource>());
}
BENCHMARK(BM_FindObjectsOfType500);

}  // namespace

BENCHMARK_MAIN();
