// The first-person kit's frame cost: a small level with the player walking on the character
// controller, the look ray and the heads-up icons every frame, and rain falling; and the
// saved game written atomically.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"
#include "platform/kits/interaction_manager.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/kits_types.h"
#include "platform/kits/pickup.h"
#include "platform/kits/save_load_manager.h"
#include "platform/kits/weather_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace {

using namespace engine;

// Built on the first call and kept until the process ends, so it outlives each world made from it
// and registration is never part of a timed loop.
TypeRegistry& registry() {
  static TypeRegistry r = [] {
    TypeRegistry reg;
    registerEngineTypes(reg);
    registerUiTypes(reg);
    registerPhysicsTypes(reg);
    registerRenderTypes(reg);
    registerKitsTypes(reg);
    return reg;
  }();
  return r;
}

// Builds the level both benchmarks use. They find its objects again by the tags and names given
// here, so a renamed tag or item must be changed in the benchmarks as well.
std::unique_ptr<World> makeLevel(bool rain) {
  auto w = std::make_unique<World>(registry());
  w->log().setEcho(false);
  declareKitsSettings(w->settings());
  w->app().setDataPath(std::filesystem::temp_directory_path() / "heist_bench_kits");
  GameObject* floor = w->createObject("Floor");
  // The box is 1 thick, so a centre at -0.5 puts the walking surface at y = 0, the height the
  // player and items are placed for.
  floor->transform().setPosition({0, -0.5f, 0});
  floor->addComponent<BoxCollider>()->size = {60, 1, 60};
  GameObject* player = w->createObject("Player");
  player->setTag("Player");
  player->addComponent<CharacterController>()->center = {0, 1, 0};
  GameObject* head = w->createObject("Head", player);
  head->transform().setLocalPosition({0, 1.6f, 0});
  w->createObject("ObjectInInventoryPosition", head);
  // A constant scripted move keeps the player walking without any input device.
  player->addComponent<FirstPersonController>()->setScriptedMove({0.3f, 1});
  GameObject* inter = w->createObject("Interaction");
  inter->setTag("Int");
  inter->addComponent<InventoryManager>();
  inter->addComponent<InteractionManager>();
  GameObject* save = w->createObject("SaveLoad");
  save->setTag("Save");
  save->addComponent<SaveLoadManager>();
  for (int i = 0; i < 30; ++i) {
    GameObject* o = w->createObject("Item" + std::to_string(i));
    // Six columns and five rows, 3 apart: item 0 is at x -8, z 4 and item 29 at x 7, z 16. The
    // integer division i / 6 picks the row, so it must happen before the cast. A height of 0.25 is
    // half the item's size, which rests it on the floor.
    o->transform().setPosition(
        {static_cast<float>(i % 6) * 3 - 8, 0.25f, static_cast<float>(i / 6) * 3 + 4});
    o->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    o->addComponent<Pickup>();
  }
  if (rain) w->createObject("Weather")->addComponent<WeatherController>()->rain = true;
  // A few frames run here so that first-frame work of the new components stays out of the
  // measurements.
  for (int i = 0; i < 5; ++i) w->step(1.0 / 60);
  return w;
}

void BM_KitsFrame(benchmark::State& state) {
  auto w = makeLevel(state.range(0) != 0);
  auto* fp = w->findWithTag("Player")->getComponent<FirstPersonController>();
  int frame = 0;
  for (auto _ : state) {
    // Turn a little every frame so the player walks in a circle on the floor.
    fp->setView(fp->yaw() + 0.5f, 10);
    w->step(1.0 / 60);
    ++frame;
  }
  state.counters["frames"] = frame;
}
// Argument 0 runs the level dry and 1 adds the weather object, so the difference between the two
// results is the cost of rain.
BENCHMARK(BM_KitsFrame)->Arg(0)->Arg(1)->ArgName("rain");

void BM_SaveGame(benchmark::State& state) {
  auto w = makeLevel(false);
  auto* inv = w->findWithTag("Int")->getComponent<InventoryManager>();
  // Puts Item0 to Item9 in the inventory so the save has contents. The result of find is
  // dereferenced unchecked, which relies on makeLevel having created those names.
  for (int i = 0; i < 10; ++i) inv->pickUp(*w->find("Item" + std::to_string(i)));
  auto* saver = w->findWithTag("Save")->getComponent<SaveLoadManager>();
  // No frame is stepped between saves, so each iteration times saving alone, from an unchanged
  // level.
  for (auto _ : state) benchmark::DoNotOptimize(saver->saveGame());
}
BENCHMARK(BM_SaveGame);

}  // namespace

BENCHMARK_MAIN();
