// What the stages of the map compiler share while they build one map: the map, the
// templates, the objects made so far (each with the file place it came from), the legend's
// arguments read into fields, and the first error. The stages add objects in the grid's
// order; `document` writes them once, every @X resolved.
#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "maps/placed_object.h"
#include "platform/data/level_map.h"
#include "platform/engine/world.h"

namespace engine {
class TemplateLibrary;
}

namespace heist {

// Walls, floors, sills and lintels stand on a layer of their own, so a look ray can pass
// over the building and stop only at what stands in it.
constexpr int kGeometryLayer = 9;
constexpr float kDoorHeight = 2.2f;

// A `$Path` argument: set on the compiled object once the tree exists.
struct SceneRef {
  size_t top = 0;  // index among the setup's new children
  std::string objectPath, type, field, target, targetType;
  int line = 0, column = 0;
};

bool wallish(char c);

class MapBuild {
 public:
  MapBuild(const engine::World& world, const engine::LevelMap& map,
           engine::TemplateLibrary* templates);

  const engine::LevelMap& map;
  engine::TemplateLibrary* templates;
  const engine::TypeRegistry& registry;

  // The middle of a cell: columns run along +X, rows down the file along -Z.
  float cx(int col) const { return static_cast<float>(col) * map.cellSize; }
  float cz(int row) const { return static_cast<float>(map.height() - 1 - row) * map.cellSize; }
  // Whether a doorway or window at the cell runs along X (walls beside it, or none above and
  // below).
  bool horizontal(int r, int c) const;

  // Adds an object below `parent` (0: at the top of the setup); returns its id.
  int add(PlacedObject o, int line, int column, int parent = 0);
  PlacedObject& object(int id) { return objects_[static_cast<size_t>(id - 1)]; }
  int nextId() const { return static_cast<int>(objects_.size()) + 1; }
  size_t tops() const { return tops_; }
  // The file line and column each object came from, in document order.
  const std::vector<std::pair<int, int>>& origins() const { return origin_; }

  // A component of a registered type, by its registered name; its type is empty when the
  // registry has no such type.
  template <class T>
  PlacedComponent component(engine::Json fields = nullptr) const {
    return {typeName(typeid(T)), std::move(fields)};
  }
  template <class T>
  std::string typeName() const {
    return typeName(typeid(T));
  }
  std::string typeName(std::type_index type) const;
  // {"object": id} or, naming a component of it, {"object": id, "component": Type}.
  static engine::Json objectRef(int id, const std::string& componentType = "");

  // Records the first error at a file place; returns false.
  bool fail(int line, int column, const std::string& what);
  const std::string& error() const { return error_; }
  std::string at(int line, int column) const;

  // ---- the legend's arguments -----------------------------------------------------------
  // An argument's value as a field value; @X becomes a placeholder until `document`.
  bool value(const engine::LevelMapToken& t, engine::Json& out);
  // Applies the Type.field=value arguments of an entry. Own components (objects the
  // compiler builds) take them in `comps`; for template copies they become `overrides`.
  // `top` is the entry's object among the setup's children, for $Path arguments.
  bool fieldArgs(const engine::LevelMapLegend& e, std::vector<PlacedComponent>* comps,
                 engine::Json* overrides, size_t top);
  std::string text(const engine::LevelMapLegend& e, const char* key,
                   const std::string& fallback) const;
  float number(const engine::LevelMapLegend& e, const char* key, float fallback) const;
  bool needTemplate(const engine::LevelMapLegend& e, const std::string& name, int column);
  // The first object made for a legend letter, which @X names.
  void markFirst(char letter, int id);
  bool hasFirst(char letter) const { return firstOf_.count(letter) > 0; }
  const std::vector<SceneRef>& sceneRefs() const { return sceneRefs_; }

  // The scene document of every object added, each @X resolved; false when a letter of the
  // legend made no object.
  bool document(engine::Json& doc);

 private:
  static bool hasType(const std::vector<PlacedComponent>& comps, const std::string& type);
  bool resolveLetters(engine::Json& j) const;

  std::vector<PlacedObject> objects_;
  std::vector<int> parents_;
  std::vector<std::pair<int, int>> origin_;
  size_t tops_ = 0;
  std::map<char, int> firstOf_;
  struct LetterRef {
    char letter;
    std::string type;
    int line, column;
  };
  std::vector<LetterRef> letterRefs_;
  std::vector<SceneRef> sceneRefs_;
  std::string error_;
};

}  // namespace heist
