/*
 * Compiles a mission map in two steps: the stages fill a MapBuild with plain objects, then its
 * JSON document is read into the world. Both entry points run the same stages through build;
 * missionMapDocument stops at the document, while compileMissionMap goes on to create the objects,
 * set the scene references and bake the navigation mesh. The MapBuild must outlive those later
 * steps, because it also holds the file places and the pending references. Until the document is
 * read nothing exists in the world, so earlier errors simply return; later ones must first destroy
 * what was made.
 */
#include "maps/map_compiler.h"

#include "maps/door_stage.h"
#include "maps/geometry_stage.h"
#include "maps/map_build.h"
#include "maps/prop_stage.h"
#include "maps/roof_stage.h"
#include "maps/route_stage.h"
#include "maps/zone_stage.h"
#include "platform/data/level_map_setup.h"
#include "platform/engine/game_object.h"
#include "platform/nav/nav_mesh_surface.h"

namespace heist {

using engine::GameObject;
using engine::Json;
using engine::LevelMapKind;
using engine::TreeReadResult;
using engine::Vec3;

namespace {

// The start and the exit markers, then each legend cell's objects, in the grid's order.
bool buildCells(MapBuild& b) {
  const engine::LevelMap& map = b.map;
  for (int r = 0; r < map.height(); ++r)
    for (int c = 0; c < map.width(); ++c) {
      const char ch = map.at(r, c);
      const int line = map.gridLine + r;
      if (ch == 'S') {
        PlacedObject start;
        start.name = "Start point";
        start.position = Vec3(b.cx(c), map.floorHeight(r, c), b.cz(r));
        start.rotation = Vec3(0, map.facing, 0);
        b.add(std::move(start), line, c + 1);
      } else if (ch == 'E') {
        PlacedObject exit;
        exit.name = "End pos";
        // The exit stands 1 above its cell's floor, unlike the start: on a floor raised to 0.5 its
        // y is 1.5.
        exit.position = Vec3(b.cx(c), 1 + map.floorHeight(r, c), b.cz(r));
        b.add(std::move(exit), line, c + 1);
        parkGetawayCar(b, r, c);
      } else if (!engine::isFixedLevelMapCell(ch)) {
        // Needs a legend entry for each letter on the grid that is not a fixed cell, since at does
        // not tolerate a missing key.
        const engine::LevelMapLegend& e = map.legend.at(ch);
        bool ok = true;
        switch (e.kind) {
          case LevelMapKind::Loot:
            ok = placeLoot(b, e, r, c);
            break;
          case LevelMapKind::Guard:
          case LevelMapKind::Template:
            ok = placeCopy(b, e, r, c);
            break;
          case LevelMapKind::Lock:
            ok = placeLockedDoor(b, e, r, c);
            break;
          case LevelMapKind::Near:
          case LevelMapKind::Prop:
            ok = placeProp(b, e, r, c);
            break;
          case LevelMapKind::Alarm:
          case LevelMapKind::Hint:
            break;  // zones: built per connected region
          case LevelMapKind::Route:
            break;  // rounds: built after the zones, so other objects keep their ids
        }
        // The stage that returned false has already put its message in the MapBuild, so the walk
        // stops without adding one.
        if (!ok) return false;
      }
    }
  return true;
}

// The order of the stages fixes the ids: an object's id is its place in the list plus one, and
// references between objects are stored as ids. A stage moved forward renumbers everything added
// after it.
bool build(MapBuild& b, Json& doc) {
  buildGeometry(b);
  buildHouses(b);
  if (!buildCells(b)) return false;
  for (const auto& [c, e] : b.map.legend)
    if ((e.kind == LevelMapKind::Alarm || e.kind == LevelMapKind::Hint) && !placeZones(b, e))
      return false;
  if (!buildRoutes(b)) return false;
  buildRoofs(b);  // last: it adds objects only, so every other object keeps its id
  return b.document(doc);
}

// Tries the whole path first, then each object bearing the path's first name, and returns the
// first hit or null. For "Van/Door" the slash is at 3, so each object named "Van" is searched for
// "Door" below it; without a slash the first object of that name is the answer.
GameObject* findInScene(engine::World& world, const std::string& path) {
  if (GameObject* o = world.find(path)) return o;
  size_t slash = path.find('/');
  const auto& named = world.objectsNamed(path.substr(0, slash));
  for (GameObject* o : named) {
    if (slash == std::string::npos) return o;
    if (engine::Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

// Sets a $Path argument on the object made for it; false (with the reason) when the
// object below or a component named is not there.
bool setSceneRef(engine::World& world, const MapBuild& b, const SceneRef& ref,
                 const std::vector<GameObject*>& made, std::string& error) {
  // The index counts only the children this compile added, in their order under the setup, not
  // those the setup had before.
  if (ref.top >= made.size()) return true;
  GameObject* obj = made[ref.top];
  // An empty path means the component sits on the entry's own object, not on one below it.
  if (!ref.objectPath.empty()) {
    engine::Transform* t = obj->transform().find(ref.objectPath);
    if (!t) {
      error = b.at(ref.line, ref.column) + "expected an object \"" + ref.objectPath +
              "\" below the copy";
      return false;
    }
    obj = &t->gameObject();
  }
  engine::Component* comp = obj->getComponent(ref.type);
  if (!comp) {
    error = b.at(ref.line, ref.column) + "expected a " + ref.type + " on " + obj->name();
    return false;
  }
  GameObject* target = findInScene(world, ref.target);
  if (!target) {
    // A missing target is not an error: the field stays empty and the map still compiles. The log
    // key joins map file and target, so several arguments naming the same absent object give one
    // message.
    world.log().once("levels:" + b.map.file + ":" + ref.target, "levels",
                     b.at(ref.line, ref.column) + "the scene has no object \"" + ref.target +
                         "\"; " + ref.type + "." + ref.field + " stays empty");
    return true;
  }
  engine::Value v;
  // Without a target type the field receives the object itself, otherwise the named component on
  // it, which must exist.
  if (ref.targetType.empty()) {
    v = engine::Value(engine::Ref<GameObject>(target));
  } else {
    engine::Component* tc = target->getComponent(ref.targetType);
    if (!tc) {
      error = b.at(ref.line, ref.column) + "expected a " + ref.targetType + " on " + target->name();
      return false;
    }
    v = engine::Value(engine::Ref<engine::Component>(tc));
  }
  std::string err;
  if (!world.registry().setField(*comp, ref.field, v, err)) {
    error = b.at(ref.line, ref.column) + err;
    return false;
  }
  return true;
}

}  // namespace

bool missionMapDocument(const engine::World& world, const engine::LevelMap& map,
                        engine::TemplateLibrary* templates, Json& doc, std::string& error) {
  MapBuild b(world, map, templates);
  if (!build(b, doc)) {
    error = b.error();
    return false;
  }
  return true;
}

TreeReadResult compileMissionMap(engine::World& world, const engine::LevelMap& map,
                                 GameObject* setupRoot, engine::TemplateLibrary* templates) {
  TreeReadResult result;
  if (!setupRoot) {
    result.error = map.file + ":1:1: expected a setup object to compile the map under";
    return result;
  }
  MapBuild b(world, map, templates);
  Json doc;
  if (!build(b, doc)) {
    result.error = b.error();
    return result;
  }
  // Children from this index on are the new ones: with 2 children before and 7 after, indexes 2 to
  // 6 are collected. They are gathered before read.ok is tested, so a read that stopped halfway
  // can be undone too.
  size_t before = setupRoot->transform().childCount();
  TreeReadResult read = engine::readObjectTree(world, doc, map.file, setupRoot, templates);
  std::vector<GameObject*> made;
  for (size_t i = before; i < setupRoot->transform().childCount(); ++i)
    made.push_back(&setupRoot->transform().child(i)->gameObject());
  engine::NavMeshSurface* added = nullptr;
  // Undoes the compile after objects exist. It captures by reference, so it sees a surface added
  // further down; a surface the setup already had is left alone.
  auto discard = [&](std::string message) {
    for (GameObject* o : made) world.destroy(o);
    if (added) world.destroy(added);
    result.ok = false;
    result.error = std::move(message);
    return result;
  };
  if (!read.ok) {
    // "file: /objects/N/…: what" → the legend line or grid cell object N came from.
    std::string msg = read.error;
    // The 9 skips "/objects/" itself and stoul stops at the next slash, so "/objects/12/name"
    // gives 12. That counts from 0, as origins does, and belongs to the object with id 13.
    size_t p = msg.find("/objects/");
    if (p != std::string::npos) {
      size_t n = std::stoul(msg.substr(p + 9));
      if (n < b.origins().size()) {
        auto [line, column] = b.origins()[n];
        return discard(b.at(line, column) + msg.substr(p));
      }
    }
    return discard(msg);
  }
  // Runs after the whole tree is read, so a path may also lead to an object this map has just
  // made.
  for (const SceneRef& ref : b.sceneRefs()) {
    std::string error;
    if (!setSceneRef(world, b, ref, made, error)) return discard(error);
  }

  // The setup's navigation mesh, baked from the geometry just made. Without one the guards
  // could not move, so a bake that fails fails the map.
  auto* surface = setupRoot->getComponent<engine::NavMeshSurface>();
  // Only a surface created here gets these agent sizes; one already on the setup keeps its own
  // settings and is baked again.
  if (!surface) {
    surface = added = setupRoot->addComponent<engine::NavMeshSurface>();
    surface->agentRadius = 0.35f;
    surface->agentHeight = 1.8f;
  }
  if (!surface->bake())
    return discard(map.file + ":1:1: cannot bake the navigation mesh: " + surface->lastError());
  result.ok = true;
  result.roots = std::move(made);
  result.root = setupRoot;
  return result;
}

void installMissionMapCompiler(engine::TypeRegistry& registry) {
  registry.installHook(engine::LevelMapCompiler{compileMissionMap});
}

}  // namespace heist
