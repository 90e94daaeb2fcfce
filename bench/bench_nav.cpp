// Baking a 40 m × 40 m level of 300 boxes, 20 agents chasing one moving target, and a door
// between them and the target opening and closing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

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

// A wall across the level with one 2 m doorway and a door in it; 20 agents on the south side
// chase a target on the north. With argument 1 each iteration switches the door (shut, open,
// shut, ...) and runs the navigation step that replans every agent; with 0 it only runs the
// step, the door shut and the agents waiting at it (the difference is the toggle's cost).
void BM_DoorToggleWith20AgentsChasing(benchmark::State& state) {
  World w(registry());
  GameObject* root = w.createObject("Setup");
  auto box = [&](const char* name, Vec3 pos, Vec3 size) {
    GameObject* o = w.createObject(name, root);
    o->transform().setPosition(pos);
    o->addComponent<BoxCollider>()->size = size;
    return o;
  };
  box("Floor", {0, -0.25f, 0}, {40, 0.5f, 40});
  box("WallWest", {-10.5f, 1.5f, 0}, {19, 3, 0.5f});
  box("WallEast", {10.5f, 1.5f, 0}, {19, 3, 0.5f});
  GameObject* door = w.createObject("Door", root);
  door->transform().setPosition({0, 1, 0});
  door->transform().setLocalScale({2, 2, 0.15f});
  door->addComponent<BoxCollider>();
  door->addComponent<Rigidbody>()->isKinematic = true;
  door->addComponent<NavMeshObstacle>();
  root->addComponent<NavMeshSurface>();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 20; ++i) {
    GameObject* o = w.createObject("Guard");
    o->transform().setPosition({-15.0f + i * 1.5f, 0, -12.0f});
    agents.push_back(o->addComponent<NavMeshAgent>());
    agents.back()->radius = 0.4f;
  }
  w.step(1.0 / 60);
  NavSystem& nav = w.system<NavSystem>();
  for (NavMeshAgent* a : agents) a->setDestination({0, 0, 12});
  for (int i = 0; i < 120; ++i) nav.afterUpdate(1.0f / 60);  // at the door, waiting
  const bool toggle = state.range(0) != 0;
  bool open = false;
  for (auto _ : state) {
    if (toggle) {
      open = !open;
      door->setActive(!open);
    }
    nav.afterUpdate(1.0f / 60);
  }
  state.counters["agents"] = static_cast<double>(nav.agentCount());
}
BENCHMARK(BM_DoorToggleWith20AgentsChasing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
