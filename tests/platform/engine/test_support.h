// A small world for engine tests: a registry with test components and scenes built in code.
#pragma once

#include <string>
#include <vector>

#include "platform/data/code_scenes.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace enginetest {

// Records its lifecycle calls as "name:Call" into a log the test owns.
class Recorder : public engine::Component {
 public:
  // Not owned. While it is null the calls go unrecorded; once set, the vector must outlive the
  // component's last call, OnDestroy included.
  std::vector<std::string>* out = nullptr;
  std::string label;
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void note(const char* what) {
    if (out) out->push_back(label + ":" + what);
  }
};

// Gives tests one component with numbers, references, a list of references and an event, plus
// operations that leave a visible trace. lastArg and lastText are not registered as fields below.
class Counter : public engine::Component {
 public:
  int hits = 0;
  int lastArg = 0;
  std::string lastText;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Counter> peer;
  std::vector<engine::Ref<engine::GameObject>> marks;
  float speed = 1.5f;
  engine::Event onHit;
  void Hit() { ++hits; }
  void HitWith(int n) {
    ++hits;
    lastArg = n;
  }
  void Say(std::string s) { lastText = std::move(s); }
};

// Must run on a registry before the world using it looks up these types by name. Recorder's out is
// left unregistered, so a test sets it by hand.
inline void registerTestTypes(engine::TypeRegistry& reg) {
  reg.component<Recorder>("Recorder").field("label", &Recorder::label);
  reg.component<Counter>("Counter")
      .field("hits", &Counter::hits)
      .field("speed", &Counter::speed)
      .field("target", &Counter::target)
      .field("peer", &Counter::peer)
      .field("marks", &Counter::marks)
      .field("onHit", &Counter::onHit)
      .op("Hit", &Counter::Hit)
      .op("HitWith", &Counter::HitWith)
      .op("Say", &Counter::Say);
}

// Member order matters: members are destroyed in reverse, so the world goes first, while the
// registry and scenes it was given still exist.
struct TestWorld {
  engine::TypeRegistry registry;
  engine::CodeScenes scenes;
  std::unique_ptr<engine::World> world;
  TestWorld() {
    registerTestTypes(registry);
    world = std::make_unique<engine::World>(registry);
    world->log().setEcho(false);
    world->setSceneProvider(&scenes);
  }
  engine::World& w() { return *world; }
  // Steps the world n times by dt seconds; frames(30) advances it half a second.
  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) world->step(dt);
  }
};

}  // namespace enginetest
