// Baking a 40 m × 40 m level of 300 boxes, and 20 agents chasing one moving target.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"

namespace {

using namespace engine;

const TypeRegistry& registry() {
  static TypeRegistry r = [] {
    TypeRegistry t;
    registerPhysicsTypes(t);
    registerNavTypes(t);
    return t;
  }();
  return r;
}

NavMeshSurface* level(World& w) {
  GameObject* root = w.createObject("Setup");
  GameObject* f = w.createObject("Floor", root);
  f->transform().setPosition({0, -0.25f, 0});
  f->addComponent<BoxCollider>()->size = {40, 0.5f, 40};
  Random& rnd = w.random();
  for (int i = 0; i < 300; ++i) {
    GameObject* o = w.createObject("Box", root);
    o->transform().setPosition({rnd.range(-18.0f, 18.0f), 1, rnd.range(-18.0f, 18.0f)});
    o->transform().setRotation(Quat::euler(0, rnd.range(0.0f, 90.0f), 0));
    o->addComponent<BoxCollider>()->size = {rnd.range(0.4f, 1.5f), 2, rnd.range(0.4f, 1.5f)};
  }
  auto* s = root->addComponent<NavMeshSurface>();
  return s;
}

void BM_Bake40x40With300Boxes(benchmark::State& state) {
  World w(registry());
  NavMeshSurface* s = level(w);
  for (auto _ : state) {
    bool ok = s->bake();
    benchmark::DoNotOptimize(ok);
  }
  state.counters["polygons"] = s->navMesh() ? s->navMesh()->polygonCount() : 0;
}
BENCHMARK(BM_Bake40x40With300Boxes)->Unit(benchmark::kMillisecond);

void BM_20AgentsChasingATarget(benchmark::State& state) {
  World w(registry());
  level(w);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 20; ++i) {
    GameObject* o = w.createObject("Guard");
    o->transform().setPosition({-18.0f + i * 1.8f, 0, -18.0f});
    agents.push_back(o->addComponent<NavMeshAgent>());
    agents.back()->radius = 0.4f;
  }
  w.step(1.0 / 60);
  NavSystem& nav = w.system<NavSystem>();
  int frame = 0;
  for (auto _ : state) {
    float t = ++frame / 60.0f;
    Vec3 target{12 * std::cos(t * 0.3f), 0, 12 * std::sin(t * 0.3f)};
    for (NavMeshAgent* a : agents) a->setDestination(target);
    nav.afterUpdate(1.0f / 60);
  }
}
BENCHMARK(BM_20AgentsChasingATarget)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
