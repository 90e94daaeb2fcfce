// A world with the kits' types and settings, a data folder of its own, and a small level:
// a floor, the player with its head, the interaction object (tag "Int"), the save object
// (tag "Save") and three pickups ("Laptop" in front of the player's eyes, "Ring", "Tv").
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/code_scenes.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"
#include "platform/kits/interaction_manager.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/kits_types.h"
#include "platform/kits/pickup.h"
#include "platform/kits/save_load_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace engine::testing {

// The target of scene calls in tests: counts its calls and keeps the last argument.
class Probe : public Component {
 public:
  int hits = 0;
  int activations = 0;
  int deactivations = 0;
  Value last;
  void Hit() { ++hits; }
  void Deactivate() { ++deactivations; }
  void Activate(const Value& v) {
    ++activations;
    last = v;
  }
};

// Built on the first call and then shared by the worlds of all tests in the process, so a type
// registered here is seen by each of them.
inline TypeRegistry& kitsRegistry() {
  static TypeRegistry r = [] {
    TypeRegistry reg;
    registerEngineTypes(reg);
    registerUiTypes(reg);
    registerPhysicsTypes(reg);
    registerRenderTypes(reg);
    registerKitsTypes(reg);
    // Calls in the tests name the component and its operation as text, such as "Probe" and "Hit",
    // so these strings must match theirs.
    reg.component<Probe>("Probe")
        .op("Hit", &Probe::Hit)
        .op("Deactivate", &Probe::Deactivate)
        .op("Activate", ArgKind::Any, [](Probe& p, const Value& v) { p.Activate(v); });
    return reg;
  }();
  return r;
}

inline void buildLevel(World& w) {
  GameObject* floor = w.createObject("Floor");
  // A box 1 high centred at -0.5 has its top at 0, the height at which the player starts.
  floor->transform().setPosition({0, -0.5f, 0});
  floor->addComponent<BoxCollider>()->size = {40, 1, 40};

  GameObject* player = w.createObject("Player");
  player->setTag("Player");
  auto* cc = player->addComponent<CharacterController>();
  cc->center = {0, 1, 0};
  GameObject* head = w.createObject("Head", player);
  head->transform().setLocalPosition({0, 1.6f, 0});
  w.createObject("ObjectInInventoryPosition", head);
  w.createObject("ObjectPickupLocation", head)->transform().setLocalPosition({0, 0, 0.6f});
  player->addComponent<FirstPersonController>();

  GameObject* inter = w.createObject("Interaction");
  // The fixture finds this object, the player and the save object by tag, so the tags must stay as
  // its accessors spell them.
  inter->setTag("Int");
  inter->addComponent<InventoryManager>();
  inter->addComponent<InteractionManager>();
  GameObject* save = w.createObject("SaveLoad");
  save->setTag("Save");
  save->addComponent<SaveLoadManager>();

  GameObject* room = w.createObject("Room");
  // Items are children of Room, which makes their paths "Room/Tv" and the like; the saved game's
  // list of removed pickups is checked for that path.
  auto item = [&](const char* name, Vec3 at) {
    GameObject* o = w.createObject(name, room);
    o->transform().setPosition(at);
    o->addComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    o->addComponent<Pickup>()->iconName = std::string("icon_") + name;
  };
  // Same height as the head, 1.6, and 1.5 ahead of it; with a box 0.4 deep the near face is at
  // 1.3.
  item("Laptop", {0, 1.6f, 1.5f});
  item("Ring", {3, 0.2f, 3});
  item("Tv", {-3, 0.2f, 3});
}

class KitsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of differently named tests apart. Clearing the folder
    // first removes what an interrupted run left behind.
    dataDir = std::filesystem::temp_directory_path() /
              ("heist_kits_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    world = std::make_unique<World>(kitsRegistry());
    world->log().setEcho(false);
    declareKitsSettings(world->settings());
    world->app().setDataPath(dataDir);
    // The order gives the scenes their indexes: changeScene(1) is expected to load "Other".
    scenes.add("Level", buildLevel).add("Other", [](World& w) { w.createObject("OtherRoot"); });
    world->setSceneProvider(&scenes);
    std::string error;
    ASSERT_TRUE(world->loadSceneNow("Level", &error)) << error;
    frames(2);
  }
  void TearDown() override {
    // The world goes first, so that nothing of it is still using the folder when that is deleted.
    world.reset();
    std::filesystem::remove_all(dataDir);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step(1.0 / 60);
  }
  // Rounds to the nearest whole frame: 1.1 seconds gives 66.5, cut to 66 frames.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  GameObject* obj(const char* path) { return world->find(path); }
  // Passes over objects already marked for destruction but still listed, so null means that no
  // living object has the name.
  GameObject* any(const char* name) {
    for (GameObject* o : world->objectsNamed(name))
      if (!o->destroyRequested()) return o;
    return nullptr;
  }
  // Looks the component up on every call, so after a scene load it gives the new level's one; a
  // reference kept from before the load must not be used. It needs the level to be loaded, as
  // "Other" has no tagged objects. The same holds for saver() and player().
  InventoryManager& inventory() {
    return *world->findWithTag("Int")->getComponent<InventoryManager>();
  }
  SaveLoadManager& saver() { return *world->findWithTag("Save")->getComponent<SaveLoadManager>(); }
  FirstPersonController& player() {
    return *world->findWithTag("Player")->getComponent<FirstPersonController>();
  }
  // Joins the names in inventory order, for example "Ring,Tv", and gives an empty string for an
  // empty inventory.
  std::string names() {
    std::string s;
    for (auto& i : inventory().items()) s += (s.empty() ? "" : ",") + i.name;
    return s;
  }

  std::filesystem::path dataDir;
  // The world keeps a pointer to this, so it is declared first and therefore destroyed after the
  // world.
  CodeScenes scenes;
  std::unique_ptr<World> world;
};

}  // namespace engine::testing
