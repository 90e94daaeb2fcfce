#include "maps/prop_stage.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "guards/near.h"
#include "maps/geometry_stage.h"
#include "platform/data/template_library.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace heist {

using engine::LevelMap;
using engine::LevelMapArg;
using engine::LevelMapKind;
using engine::LevelMapLegend;
using engine::Vec3;

namespace {

// The furniture models are laid out on this square and height, and scaled to the prop's box.
constexpr float kPropModelSize = 1.6f;
constexpr float kPropModelHeight = 0.8f;

std::string lowerWithUnderscores(const std::string& prefix, const std::string& name) {
  std::string out = prefix;
  for (char ch : name)
    out += ch == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// The model a prop (or a `near` obstacle) is drawn with, or "" for the plain box:
// `model=NAME` names one (prop_NAME; model=box keeps the box), a prop named after a model
// takes it ("Crate", "Street lamp"), and the levels' unnamed "Furniture" of at least 1.2 m
// square and at most 1.2 m high is furnished with a set chosen by its cell, so that
// neighbouring rooms differ. A prop whose map sets its MeshRenderer keeps the box that the
// setting is for. `error` says why a named model cannot be had (its column in `errorColumn`).
std::string propModel(const MapBuild& b, const LevelMapLegend& e, int r, int c, float size,
                      float height, const char* unnamed, std::string& error, int& errorColumn) {
  for (const auto& a : e.args)
    if (a.key.rfind("MeshRenderer.", 0) == 0) return "";
  if (const LevelMapArg* m = e.named("model")) {
    if (m->value.text == "box") return "";
    std::string out = "prop_" + m->value.text;
    if (!b.templates || !b.templates->exists(out)) {
      error =
          "expected model=sofa, bed, table, tv, shelves, crate, barrel, counter, "
          "plinth, lantern, street_lamp, getaway_car or box";
      errorColumn = m->column;
      return "";
    }
    return out;
  }
  const std::string name = b.text(e, "name", unnamed);
  std::string own = lowerWithUnderscores("prop_", name);
  if (b.templates && name != "Furniture" && b.templates->exists(own)) return own;
  if (name != "Furniture" || size < 1.2f || height > 1.2f) return "";
  static const char* const sets[] = {"prop_sofa", "prop_bed", "prop_table", "prop_tv",
                                     "prop_shelves"};
  const char* pick = sets[static_cast<unsigned>(r * 7 + c * 3) % 5];
  return b.templates && b.templates->exists(pick) ? pick : "";
}

// The turn that puts a furniture model's back (its -Z) to the first wall found beside the
// cell, looking north, east, south and west; 0 in the open.
float backToWall(const LevelMap& map, int r, int c) {
  const int dr[] = {-1, 0, 1, 0}, dc[] = {0, 1, 0, -1};
  const float turn[] = {180, -90, 0, 90};
  for (int k = 0; k < 4; ++k)
    if (wallish(map.at(r + dr[k], c + dc[k]))) return turn[k];
  return 0;
}

// A career mission's own map (assets/levels/mission_NN.map), not a scene laid out in the
// same format (the market's hall says "mission 0" too).
bool careerLevel(const LevelMap& map) {
  const size_t slash = map.file.find_last_of('/');
  const std::string base = slash == std::string::npos ? map.file : map.file.substr(slash + 1);
  return map.mission >= 0 && base.rfind("mission_", 0) == 0;
}

// Whether a car may stand on a cell: open ground at the exit's height with nothing of the
// legend's on it but a zone.
bool openGround(const LevelMap& map, int r, int c, float floor) {
  const char ch = map.at(r, c);
  if (map.floorHeight(r, c) != floor) return false;
  if (ch == '.' || ch == ',' || ch == '=') return true;
  auto it = map.legend.find(ch);
  return it != map.legend.end() &&
         (it->second.kind == LevelMapKind::Alarm || it->second.kind == LevelMapKind::Hint);
}

// The `active=` of a template copy.
bool activeArg(MapBuild& b, const LevelMapLegend& e, PlacedObject& o) {
  if (const LevelMapArg* a = e.named("active")) {
    if (a->value.text != "true" && a->value.text != "false")
      return b.fail(e.line, a->column, "expected active=true or active=false");
    o.active = a->value.text == "true";
  }
  return true;
}

}  // namespace

std::string lootModelTemplate(const std::string& itemName) {
  return lowerWithUnderscores("loot_", itemName);
}

std::string chooseLootTemplate(const std::string& itemName,
                               const engine::TemplateLibrary* templates) {
  std::string model = lootModelTemplate(itemName);
  return templates && templates->exists(model) ? model : "kit_pickup";
}

bool placeLoot(MapBuild& b, const LevelMapLegend& e, int r, int c) {
  const float lift = b.map.floorHeight(r, c);  // a raised floor under the cell
  const size_t top = b.tops();
  const LevelMapArg* nameArg = e.positional(0);
  const LevelMapArg* tArg = e.named("template");
  // Without a template of its own, a loot item is drawn as its kind's model when there is
  // one, else as the plain box that takes the map's colour.
  std::string tpl = tArg ? tArg->value.text : chooseLootTemplate(nameArg->value.text, b.templates);
  if (!b.needTemplate(e, tpl, tArg ? tArg->column : e.column)) return false;
  PlacedObject o;
  o.templateName = tpl;
  o.name = nameArg->value.text;
  o.position = Vec3(b.cx(c), 0.25f + lift, b.cz(r));
  o.rotation = Vec3(0, b.number(e, "yaw", 0), 0);
  engine::Json ov = engine::Json::object();
  // A kind's model keeps its own colours.
  if (e.named("color") && tpl == "kit_pickup")
    ov[""][b.typeName<engine::MeshRenderer>()]["color"] = b.text(e, "color", "");
  if (!b.fieldArgs(e, nullptr, &ov, top)) return false;
  o.overrides = std::move(ov);
  b.markFirst(e.symbol, b.add(std::move(o), e.line, e.column));
  return true;
}

bool placeCopy(MapBuild& b, const LevelMapLegend& e, int r, int c) {
  const float lift = b.map.floorHeight(r, c);
  const size_t top = b.tops();
  const LevelMapArg* t = e.positional(0);
  if (!b.needTemplate(e, t->value.text, t->column)) return false;
  PlacedObject o;
  o.templateName = t->value.text;
  o.position = Vec3(b.cx(c), lift, b.cz(r));
  o.rotation = Vec3(0, b.number(e, "yaw", 0), 0);
  if (e.named("name")) o.name = b.text(e, "name", "");
  if (!activeArg(b, e, o)) return false;
  engine::Json ov = engine::Json::object();
  if (!b.fieldArgs(e, nullptr, &ov, top)) return false;
  o.overrides = std::move(ov);
  b.markFirst(e.symbol, b.add(std::move(o), e.line, e.column));
  return true;
}

bool placeProp(MapBuild& b, const LevelMapLegend& e, int r, int c) {
  const float cs = b.map.cellSize;
  const float lift = b.map.floorHeight(r, c);
  const size_t top = b.tops();
  const bool near = e.kind == LevelMapKind::Near;
  const char* unnamed = near ? "Obstacle" : "Furniture";
  const float height = b.number(e, "height", near ? 1.0f : 0.8f);
  const float size = b.number(e, "size", near ? 0.6f : 0.8f) * cs;
  std::string modelError;
  int modelColumn = 0;
  const std::string model = propModel(b, e, r, c, size, height, unnamed, modelError, modelColumn);
  // A model draws the prop; the box keeps only its collider, at the same size and place.
  PlacedObject o =
      boxObject(b, b.text(e, "name", unnamed), Vec3(b.cx(c), height / 2 + lift, b.cz(r)),
                Vec3(size, height, size), b.text(e, "color", near ? "#9a6a3a" : "#6d5a48"));
  if (!model.empty()) o.components.erase(o.components.begin());  // the renderer
  o.surface = near ? "Wood" : "Fabric";
  o.groundShade = true;
  o.rotation = Vec3(0, b.number(e, "yaw", 0), 0);
  if (near) o.components.push_back(b.component<Near>());
  if (!b.fieldArgs(e, &o.components, nullptr, top)) return false;
  if (!modelError.empty()) return b.fail(e.line, modelColumn, modelError);
  if (model.empty()) {
    b.markFirst(e.symbol, b.add(std::move(o), e.line, e.column));
    return true;
  }
  o.scale = Vec3(1, 1, 1);
  if (PlacedComponent* box = o.component(b.typeName<engine::BoxCollider>()))
    box->fields["size"] = toJson(Vec3(size, height, size));
  const int first = b.add(std::move(o), e.line, e.column);
  b.markFirst(e.symbol, first);
  // Its back to a wall beside the cell, unless the map turns the prop itself.
  PlacedObject drawn;
  drawn.templateName = model;
  drawn.position = Vec3(0, -height / 2, 0);
  drawn.rotation = Vec3(0, e.named("yaw") ? 0.0f : backToWall(b.map, r, c), 0);
  drawn.scale = Vec3(size / kPropModelSize, height / kPropModelHeight, size / kPropModelSize);
  b.add(std::move(drawn), e.line, e.column, first);
  return true;
}

void parkGetawayCar(MapBuild& b, int r, int c) {
  const LevelMap& map = b.map;
  if (!careerLevel(map) || !b.templates || !b.templates->exists("prop_getaway_car")) return;
  const int dr[] = {-1, 0, 1, 0}, dc[] = {0, 1, 0, -1};  // +Z, +X, -Z, -X
  const float floor = map.floorHeight(r, c);
  int run[4];
  for (int k = 0; k < 4; ++k) {
    run[k] = 0;
    while (run[k] < 15 &&
           openGround(map, r + dr[k] * (run[k] + 1), c + dc[k] * (run[k] + 1), floor))
      ++run[k];
  }
  // The win's van leaves the most open way; the car takes the most open of the others.
  const int van = static_cast<int>(std::max_element(run, run + 4) - run);
  int best = -1;
  for (int k = 0; k < 4; ++k)
    if (k != van && run[k] >= 3 && (best < 0 || run[k] > run[best])) best = k;
  if (best < 0) return;
  const float cs = map.cellSize;
  PlacedObject car;
  car.templateName = "prop_getaway_car";
  car.name = "Getaway car";
  car.position = Vec3(b.cx(c) + static_cast<float>(dc[best]) * 2.05f * cs, floor,
                      b.cz(r) - static_cast<float>(dr[best]) * 2.05f * cs);
  car.rotation = Vec3(0,
                      std::atan2(static_cast<float>(dc[best]), static_cast<float>(-dr[best])) *
                          180.0f / 3.14159265f,
                      0);
  b.add(std::move(car), map.gridLine + r, c + 1);
}

}  // namespace heist
