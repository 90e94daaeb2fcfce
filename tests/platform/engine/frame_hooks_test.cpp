// The frame calls a component's FixedUpdate, Update and LateUpdate only when its type
// overrides them; what a type overrides is read from the type itself, so an override
// inherited from a base between it and Component, or one declared private, is still called,
// however the component was made (added in code, made by the registry, copied).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace {

using engine::GameObject;

struct Noting : engine::Component {
  std::vector<std::string>* out = nullptr;
  std::string label;
  void note(const char* what) {
    if (out) out->push_back(label + ":" + what);
  }
};
struct UpdatesOnly : Noting {
  void Update() override { note("Update"); }
};
struct ViaBase : UpdatesOnly {};  // its Update is its base's
class PrivateLate : public Noting {
 private:
  void LateUpdate() override { note("LateUpdate"); }
};
struct FixedOnly : Noting {
  void FixedUpdate() override { note("FixedUpdate"); }
};
struct Quiet : Noting {};

static_assert(engine::frameHooksOf<Quiet>() == 0);
static_assert(engine::frameHooksOf<ViaBase>() == engine::kUpdateHook);
static_assert(engine::frameHooksOf<PrivateLate>() & engine::kLateUpdateHook);

struct Fixture {
  engine::TypeRegistry registry;
  std::unique_ptr<engine::World> world;
  std::vector<std::string> log;
  Fixture() {
    registry.component<UpdatesOnly>("UpdatesOnly").field("label", &Noting::label);
    registry.component<ViaBase>("ViaBase").field("label", &Noting::label);
    registry.component<PrivateLate>("PrivateLate").field("label", &Noting::label);
    registry.component<FixedOnly>("FixedOnly").field("label", &Noting::label);
    registry.component<Quiet>("Quiet").field("label", &Noting::label);
    world = std::make_unique<engine::World>(registry);
    world->log().setEcho(false);
  }
  template <class T>
  T* add(GameObject* g, std::string label) {
    T* c = g->addComponent<T>();
    c->label = std::move(label);
    return c;
  }
  // Made through the registry, as a scene file makes it.
  Noting* make(GameObject* g, std::string_view type, std::string label) {
    auto* c = static_cast<Noting*>(g->addComponent(*registry.find(type)));
    c->label = std::move(label);
    return c;
  }
  std::vector<Noting*> all() const {
    std::vector<Noting*> out;
    for (const auto& o : world->objects())
      for (const auto& c : o->components())
        if (auto* n = dynamic_cast<Noting*>(c.get())) out.push_back(n);
    return out;
  }
  void frame() {
    for (Noting* n : all()) n->out = &log;
    // One fixed step in the frame.
    world->step(world->time().fixedDeltaTime + 1e-4);
  }
};

TEST(FrameHooks, EveryOverrideIsCalledInCreationOrderWhateverMadeIt) {
  Fixture f;
  GameObject* a = f.world->createObject("A");
  f.add<ViaBase>(a, "base");
  f.add<Quiet>(a, "quiet");
  f.make(a, "PrivateLate", "private");
  f.make(a, "FixedOnly", "fixed");
  f.add<UpdatesOnly>(a, "update");
  GameObject* b = f.world->instantiate(*a);
  for (Noting* n : f.all())
    if (&n->gameObject() == b) n->label = "copy " + n->label;
  f.world->step(1.0 / 60);  // the starts
  f.frame();
  EXPECT_EQ(f.log, (std::vector<std::string>{"fixed:FixedUpdate", "copy fixed:FixedUpdate",       //
                                             "base:Update", "update:Update", "copy base:Update",  //
                                             "copy update:Update",                                //
                                             "private:LateUpdate", "copy private:LateUpdate"}));
}

TEST(FrameHooks, ADestroyedOrDisabledComponentIsLeftOutAndTheRestGoOn) {
  Fixture f;
  GameObject* a = f.world->createObject("A");
  auto* first = f.add<UpdatesOnly>(a, "first");
  auto* second = f.add<ViaBase>(a, "second");
  f.make(f.world->createObject("B"), "UpdatesOnly", "third");
  f.world->step(1.0 / 60);
  f.world->destroy(first);
  second->setEnabled(false);
  f.frame();
  EXPECT_EQ(f.log, (std::vector<std::string>{"third:Update"}));
  second->setEnabled(true);
  f.log.clear();
  f.frame();
  EXPECT_EQ(f.log, (std::vector<std::string>{"second:Update", "third:Update"}));
}

}  // namespace
