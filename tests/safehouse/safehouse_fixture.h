// A world with the safehouse editor's types, a "Safehouse" scene built in code, a fresh data
// folder, and the static instances reset around each test. Helpers make the furniture set
// with a factory of simple templates, a floor, a camera looking straight down and the
// placement controller.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/economy_types.h"
#include "economy/house_select.h"
#include "fixture/game_world_test.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "safehouse/cube_placer.h"
#include "safehouse/editmode.h"
#include "safehouse/furniture_stock.h"
#include "safehouse/game.h"
#include "safehouse/item_button.h"
#include "safehouse/item_drop_handler.h"
#include "safehouse/safehouse_types.h"

namespace heist::fixture {
using namespace heist::safehouse;

// The safehouse's own libraries, after the shared ones.
inline void registerSafehouseTypesOnly(engine::TypeRegistry& r) {
  registerEconomyTypes(r);
  registerSafehouseTypes(r);
}

// The one process-wide static left: the shapes' shared colour block.
inline void resetSafehouseStatics() {
  Shape::_sharedPropertyBlock.clear();
}

// The names of the furniture pieces, in the factory's order.
inline const std::vector<std::string>& pieceNames() {
  static const std::vector<std::string> names = {"Chair", "Stool", "Side Table", "Sofa", "Bed",
                                                 "Table", "Shelf", "TV",         "Lamp", "Plant"};
  return names;
}

class SafehouseTest : public GameWorldTest {
 protected:
  SafehouseTest() : GameWorldTest(registerSafehouseTypesOnly) {
    resetSafehouseStatics();
    w->prefs().setInt("PrivacyPolicySet", 1);  // the player accepted: ads and analytics run
    addBuiltScene("Safehouse");
    loadNow("Safehouse");
    w->input().setScreenSize({1000, 1000});
  }
  ~SafehouseTest() override { resetSafehouseStatics(); }

  // The furniture set: templates (a box each, switched off under a holder), the factory,
  // the storage and the set, on one object as the scene has them.
  Game* furnitureSet() {
    engine::GameObject* holder = obj("Templates");
    holder->setActive(false);
    engine::GameObject* set = obj("Furniture Set");
    auto* storage = set->addComponent<PersistentStorage>();
    auto* factory = set->addComponent<ShapeFactory>();
    for (const std::string& name : pieceNames()) {
      engine::GameObject* t = obj(name, holder, "cube");
      t->addComponent<engine::MeshRenderer>()->color = engine::Color(0.5f, 0.4f, 0.3f, 1);
      t->addComponent<engine::BoxCollider>()->center = {0, 0.5f, 0};
      t->addComponent<engine::Rigidbody>()->freezeRotation = true;
      auto* shape = t->addComponent<Shape>();
      shape->mm = name;
      engine::GameObject* part = obj("Part", t);
      part->addComponent<engine::MeshRenderer>()->color = engine::Color(0.2f, 0.2f, 0.2f, 1);
      factory->shapes.emplace_back(shape);
    }
    game = set->addComponent<Game>();
    game->storage = storage;
    game->shapeFactory = factory;
    return game;
  }

  // A floor at y = 0 and a camera 10 m above the origin looking straight down.
  void floorAndCamera() {
    engine::GameObject* floor = obj("Floor", nullptr, "Floor");
    floor->transform().setPosition({0, -0.1f, 0});
    floor->addComponent<engine::BoxCollider>()->size = {40, 0.2f, 40};
    engine::GameObject* cam = obj("Camera", nullptr, "MainCamera");
    cam->transform().setPosition({0, 10, 0});
    cam->transform().setEulerAngles({90, 0, 0});
    cam->addComponent<engine::Camera>();
  }

  // The placement controller with its grid, furniture parent and placeholder; it loads the
  // furniture as it is created.
  CubePlacer* placer() {
    if (!w->findWithTag("Parent")) obj("Furniture", nullptr, "Parent");
    if (!w->findObjectOfType<Grid>()) obj("Room Grid")->addComponent<Grid>();
    engine::GameObject* empty = obj("Placeholder");
    engine::GameObject* p = obj("Placer");
    p->setActive(false);
    auto* c = p->addComponent<CubePlacer>();
    c->emptyObj = empty;
    p->setActive(true);
    return c;
  }

  // The screen point of a world point seen by the main camera.
  engine::Vec2 screenOf(engine::Vec3 world) {
    auto* cam = engine::Camera::main(w.world());
    engine::Vec3 s = cam->worldToScreenPoint(world, w->input().screenSize());
    return {s.x, s.y};
  }
  void pointAt(engine::Vec3 world) { w->input().setMousePosition(screenOf(world)); }
  // A mouse press on the world point, held for one frame.
  void tap(engine::Vec3 world) {
    pointAt(world);
    w->input().setMouseButton(0, true);
    frames(1);
    w->input().setMouseButton(0, false);
    frames(1);
  }

  // The furniture file, once the writes handed to the writer thread have reached it.
  std::filesystem::path file() {
    settleWrites();
    return w.dir() / PersistentStorage::kFileName;
  }
  std::string fileBytes() {
    settleWrites();
    return w.readFile(PersistentStorage::kFileName);
  }
  void settleWrites() {
    for (auto* s : w->findObjectsOfType<PersistentStorage>(true)) s->flush();
  }
  void writeFile(const std::string& bytes, const std::string& name = PersistentStorage::kFileName) {
    settleWrites();  // no write of the game's may land on these bytes later
    std::ofstream(w.dir() / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  Game* game = nullptr;
};

}  // namespace heist::fixture
