// Ray casts in a level of 500 boxes, and a fixed step with 50 moving bodies and 20 triggers.
#include <benchmark/benchmark.h>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using namespace engine;

// Builds a floor and randomly placed boxes, then times two uses of that level. One benchmark calls
// raycast 1,000 times per iteration and the other calls fixedStep directly, so the rest of
// World::step stays out of the second figure. Both take an untimed World::step after creating
// their objects and before fetching PhysicsWorld, and both build their World from the one registry
// made on first use.
const TypeRegistry& registry() {
  static TypeRegistry r = [] {
    TypeRegistry t;
    registerPhysicsTypes(t);
    return t;
  }();
  return r;
}

void level(World& w, int boxes) {
  GameObject* f = w.createObject("Floor");
  // The floor is 1 thick and centred at -0.5, so its top is at y = 0 and the boxes, 2 high and
  // centred at 1, stand on it.
  f->transform().setPosition({0, -0.5f, 0});
  f->addComponent<BoxCollider>()->size = {60, 1, 60};
  Random& rnd = w.random();
  // Starts at 1 because the floor counts towards the total.
  for (int i = 1; i < boxes; ++i) {
    GameObject* o = w.createObject("Box");
    o->transform().setPosition({rnd.range(-25.0f, 25.0f), 1, rnd.range(-25.0f, 25.0f)});
    o->setLayer(i % 4);
    o->addComponent<BoxCollider>()->size = {rnd.range(0.5f, 2.0f), 2, rnd.range(0.5f, 2.0f)};
  }
}

void BM_Raycasts1000In500Boxes(benchmark::State& state) {
  World w(registry());
  level(w, 500);
  w.step(0.02);
  PhysicsWorld& p = w.system<PhysicsWorld>();
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // 1000 steps of 0.00628 make 6.28 radians, about one full turn. Falling 0.01 per unit, a ray
      // drops from y = 1 to about 0.6 over its 40 units, so it never meets the floor.
      float a = i * 0.00628f;
      auto hit = p.raycast({0, 1, 0}, {std::cos(a), -0.01f, std::sin(a)}, 40.0f, 0b0111);
      hits += hit ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["rays/s"] =
      benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Raycasts1000In500Boxes)->Unit(benchmark::kMicrosecond);

void BM_FixedStep50Bodies20Triggers(benchmark::State& state) {
  World w(registry());
  level(w, 100);
  for (int i = 0; i < 50; ++i) {
    GameObject* o = w.createObject("Body");
    // Ten columns by five rows, spaced 2.2 and 1.2 apart, so spheres 0.8 across start without
    // touching.
    o->transform().setPosition({-10.0f + (i % 10) * 2.2f, 3.0f + (i / 10) * 1.2f, -5.0f});
    o->addComponent<SphereCollider>()->radius = 0.4f;
    auto* rb = o->addComponent<Rigidbody>();
    rb->velocity = {0, 0, 2};
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* o = w.createObject("Zone");
    o->transform().setPosition({-12.0f + i * 1.3f, 1, 0});
    auto* c = o->addComponent<BoxCollider>();
    c->size = {1, 2, 1};
    c->isTrigger = true;
  }
  w.step(0.02);
  PhysicsWorld& p = w.system<PhysicsWorld>();
  // At step 200 n % 400 is 200, giving z velocity 2; at step 400 it is 0, giving -2.
  int n = 0;
  for (auto _ : state) {
    // Keep the bodies moving: they bounce between walls of the level and the triggers.
    if (++n % 200 == 0)
      for (Rigidbody* rb : w.findObjectsOfType<Rigidbody>())
        rb->velocity = {0, 3, n % 400 ? 2.0f : -2.0f};
    p.fixedStep(0.02f);
  }
}
BENCHMARK(BM_FixedStep50Bodies20Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
