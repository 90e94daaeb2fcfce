/*
 * Describes the safehouse components to the engine's type registry: the name each type goes by,
 * its declared fields, and the methods that can be called by name. It also installs the hook that
 * links a bought house to edit mode. The names are plain strings kept apart from the C++
 * identifiers, so renaming a method in its class does not change the name registered here.
 */
#include "safehouse/safehouse_types.h"

#include "economy/house_entry.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "safehouse/cube_placer.h"
#include "safehouse/edit_cam.h"
#include "safehouse/editmode.h"
#include "safehouse/game.h"
#include "safehouse/grid.h"
#include "safehouse/in_game_grid.h"
#include "safehouse/item_button.h"
#include "safehouse/item_drag_handler.h"
#include "safehouse/item_drop_handler.h"
#include "safehouse/nxt_mission.h"
#include "safehouse/persistent_storage.h"
#include "safehouse/shape.h"
#include "safehouse/shape_factory.h"
#include "safehouse/tile.h"

namespace heist {

void registerSafehouseTypes(engine::TypeRegistry& registry) {
  // A bought house's entry: its edit zone becomes the one edit mode starts from.
  registry.installHook(HouseEntry{[](engine::World& world, engine::GameObject& editCube) {
    // Both the zone on the given object and an Editmode in the world are needed; if either is
    // absent, the present `nxt` stays. The link is the one NxtMission makes when the player enters
    // a state 1 zone, but edit mode is not started here.
    auto* zone = editCube.getComponent<safehouse::NxtMission>();
    auto* editmode = world.findObjectOfType<safehouse::Editmode>();
    if (zone && editmode) editmode->nxt = zone;
  }});
  using namespace safehouse;
  // Save and Load take a PersistableObject and get no op; DeletePath needs no argument.
  registry.component<PersistentStorage>("PersistentStorage")
      .fields()
      .op("DeletePath", &PersistentStorage::DeletePath);

  registry.component<Shape>("Shape").fields();

  registry.component<ShapeFactory>("ShapeFactory").fields();

  // The casts pick the overloads of Save and Load without parameters; a bare member pointer to an
  // overloaded method would not say which one is meant.
  registry.component<Game>("Game")
      .fields()
      .op("CreateShape", &Game::CreateShape)
      .op("DestroyShape", &Game::DestroyShape)
      .op("BeginNewGame", &Game::BeginNewGame)
      .op("Save", static_cast<void (Game::*)()>(&Game::Save))
      .op("Load", static_cast<void (Game::*)()>(&Game::Load))
      .op("ErrorHanldeSaving", &Game::ErrorHanldeSaving);

  // The list is written by hand, so a State added to CubePlacer has a registered name only once
  // its pair is added here.
  registry.enumeration<CubePlacer::State>("CubePlacer.State",
                                          {{"Build", CubePlacer::State::Build},
                                           {"Rotate", CubePlacer::State::Rotate},
                                           {"Destroy", CubePlacer::State::Destroy},
                                           {"Null", CubePlacer::State::Null}});
  // The op is dropfurniture; dropfurnitureAt, which ItemDropHandler calls with a pointer position,
  // is reached from C++ and has no name here.
  registry.component<CubePlacer>("CubePlacer")
      .fields()
      .op("FurnitureSelect", &CubePlacer::FurnitureSelect)
      .op("build", &CubePlacer::build)
      .op("dropfurniture", &CubePlacer::dropfurniture)
      .op("rotate", &CubePlacer::rotate)
      .op("destroy", &CubePlacer::destroy)
      .op("cl", &CubePlacer::cl)
      .op("Right", &CubePlacer::Right)
      .op("Left", &CubePlacer::Left)
      .op("Up", &CubePlacer::Up)
      .op("Down", &CubePlacer::Down)
      .op("AllSidesUp", &CubePlacer::AllSidesUp)
      .op("Undo", &CubePlacer::Undo)
      .op("Redo", &CubePlacer::Redo);

  registry.component<Grid>("Grid").fields();

  registry.component<InGameGrid>("InGameGrid").fields();

  // Ops are not limited to methods without parameters: Init takes a bool.
  registry.component<tile>("tile").fields().op("Init", &tile::Init);

  registry.component<Editmode>("Editmode")
      .fields()
      .op("editButton", &Editmode::editButton)
      .op("close", &Editmode::close)
      .op("exitsafehouse", &Editmode::exitsafehouse)
      .op("Freemodeexit", &Editmode::Freemodeexit)
      .op("tutorial1", &Editmode::tutorial1)
      .op("Tp2", &Editmode::Tp2)
      .op("htp", &Editmode::htp);

  registry.component<NxtMission>("NxtMission").fields().op("close", &NxtMission::close);

  registry.component<EditCam>("EditCam")
      .fields()
      .op("next", &EditCam::next)
      .op("Previous", &EditCam::Previous)
      .op("Tutorial", &EditCam::Tutorial);

  registry.record<ItemButtonPrint>("ItemButtonPrint").fields();
  registry.component<ItemButton>("ItemButton")
      .fields()
      .op("objname", &ItemButton::objname)
      .op("Dest", &ItemButton::Dest);

  registry.component<ItemDragHandler>("ItemDragHandler").fields();
  // ItemDropHandler has no HEIST_FIELDS block, so .fields() is not called; a field added to it
  // later needs that call too.
  registry.component<ItemDropHandler>("ItemDropHandler");
}

}  // namespace heist
