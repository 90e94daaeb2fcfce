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
    auto* zone = editCube.getComponent<safehouse::NxtMission>();
    auto* editmode = world.findObjectOfType<safehouse::Editmode>();
    if (zone && editmode) editmode->nxt = zone;
  }});
  using namespace safehouse;
  registry.component<PersistentStorage>("PersistentStorage")
      .field("_savePath", &PersistentStorage::_savePath)
      .op("DeletePath", &PersistentStorage::DeletePath);

  registry.component<Shape>("Shape")
      .field("_shapeID", &Shape::_shapeID)
      .field("_color", &Shape::_color)
      .field("MaterialID", &Shape::MaterialID)
      .field("mm", &Shape::mm)
      .field("collide", &Shape::collide)
      .field("renderer", &Shape::renderer)
      .field("rb", &Shape::rb);

  registry.component<ShapeFactory>("ShapeFactory")
      .field("shapes", &ShapeFactory::shapes)
      .field("materials", &ShapeFactory::materials)
      .field("index", &ShapeFactory::index)
      .field("i", &ShapeFactory::i);

  registry.component<Game>("Game")
      .field("shapeFactory", &Game::shapeFactory)
      .field("storage", &Game::storage)
      .field("_shapes", &Game::_shapes)
      .field("createKey", &Game::createKey)
      .field("destroyKey", &Game::destroyKey)
      .field("newGameKey", &Game::newGameKey)
      .field("saveKey", &Game::saveKey)
      .field("loadKey", &Game::loadKey)
      .field("CreationSpeed", &Game::CreationSpeed)
      .field("DestructionSpeed", &Game::DestructionSpeed)
      .field("index", &Game::index)
      .op("CreateShape", &Game::CreateShape)
      .op("DestroyShape", &Game::DestroyShape)
      .op("BeginNewGame", &Game::BeginNewGame)
      .op("Save", static_cast<void (Game::*)()>(&Game::Save))
      .op("Load", static_cast<void (Game::*)()>(&Game::Load))
      .op("ErrorHanldeSaving", &Game::ErrorHanldeSaving);

  registry.enumeration<CubePlacer::State>("CubePlacer.State",
                                          {{"Build", CubePlacer::State::Build},
                                           {"Rotate", CubePlacer::State::Rotate},
                                           {"Destroy", CubePlacer::State::Destroy},
                                           {"Null", CubePlacer::State::Null}});
  registry.component<CubePlacer>("CubePlacer")
      .field("state", &CubePlacer::state)
      .field("grid", &CubePlacer::grid)
      .field("camera", &CubePlacer::camera)
      .field("findex", &CubePlacer::findex)
      .field("parent", &CubePlacer::parent)
      .field("finalPosition", &CubePlacer::finalPosition)
      .field("currentFurniture", &CubePlacer::currentFurniture)
      .field("rb", &CubePlacer::rb)
      .field("fname", &CubePlacer::fname)
      .field("tempFurniture", &CubePlacer::tempFurniture)
      .field("tempColors", &CubePlacer::tempColors)
      .field("emptyObj", &CubePlacer::emptyObj)
      .field("drag", &CubePlacer::drag)
      .field("is_on", &CubePlacer::is_on)
      .field("move", &CubePlacer::move)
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

  registry.component<Grid>("Grid")
      .field("size", &Grid::size)
      .field("gridSizeX", &Grid::gridSizeX)
      .field("gridsizeZ", &Grid::gridsizeZ);

  registry.component<InGameGrid>("InGameGrid")
      .field("tilePrefab", &InGameGrid::tilePrefab)
      .field("outlinepercent", &InGameGrid::outlinepercent)
      .field("size", &InGameGrid::size)
      .field("gridSizeX", &InGameGrid::gridSizeX)
      .field("gridsizeZ", &InGameGrid::gridsizeZ)
      .field("detect", &InGameGrid::detect)
      .field("camera", &InGameGrid::camera)
      .field("temp", &InGameGrid::temp)
      .field("temp2", &InGameGrid::temp2)
      .field("tile", &InGameGrid::tile);

  registry.component<tile>("tile")
      .field("basecolor", &tile::basecolor)
      .field("offsetcolor", &tile::offsetcolor)
      .field("renderer", &tile::renderer)
      .op("Init", &tile::Init);

  registry.component<Editmode>("Editmode")
      .field("editbutton", &Editmode::editbutton)
      .field("editPanel", &Editmode::editPanel)
      .field("cntrlpanel", &Editmode::cntrlpanel)
      .field("nxtpanel", &Editmode::nxtpanel)
      .field("mainHud", &Editmode::mainHud)
      .field("g1", &Editmode::g1)
      .field("Player", &Editmode::Player)
      .field("interactionmanager", &Editmode::interactionmanager)
      .field("nxt", &Editmode::nxt)
      .field("placer", &Editmode::placer)
      .field("tutorial", &Editmode::tutorial)
      .field("tp2", &Editmode::tp2)
      .field("tutorialpanel", &Editmode::tutorialpanel)
      .field("editcam", &Editmode::editcam)
      .field("oneTime", &Editmode::oneTime)
      .field("editing", &Editmode::editing)
      .op("editButton", &Editmode::editButton)
      .op("close", &Editmode::close)
      .op("exitsafehouse", &Editmode::exitsafehouse)
      .op("Freemodeexit", &Editmode::Freemodeexit)
      .op("tutorial1", &Editmode::tutorial1)
      .op("Tp2", &Editmode::Tp2)
      .op("htp", &Editmode::htp);

  registry.component<NxtMission>("NxtMission")
      .field("state", &NxtMission::state)
      .field("grid", &NxtMission::grid)
      .field("roof", &NxtMission::roof)
      .field("on", &NxtMission::on)
      .op("close", &NxtMission::close);

  registry.component<EditCam>("EditCam")
      .field("grid", &EditCam::grid)
      .field("j", &EditCam::j)
      .field("k", &EditCam::k)
      .field("tutorialpanel", &EditCam::tutorialpanel)
      .field("roomlabel", &EditCam::roomlabel)
      .op("next", &EditCam::next)
      .op("Previous", &EditCam::Previous)
      .op("Tutorial", &EditCam::Tutorial);

  registry.record<ItemButtonPrint>("ItemButtonPrint")
      .field("name", &ItemButtonPrint::name)
      .field("Button", &ItemButtonPrint::Button)
      .field("index", &ItemButtonPrint::index);
  registry.component<ItemButton>("ItemButton")
      .field("item", &ItemButton::item)
      .field("remainingText", &ItemButton::remainingText)
      .field("button", &ItemButton::button)
      .field("ba", &ItemButton::ba)
      .op("objname", &ItemButton::objname)
      .op("Dest", &ItemButton::Dest);

  registry.component<ItemDragHandler>("ItemDragHandler")
      .field("name", &ItemDragHandler::name)
      .field("invscrol", &ItemDragHandler::invscrol);
  registry.component<ItemDropHandler>("ItemDropHandler");
}

}  // namespace heist
