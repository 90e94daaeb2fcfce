#include "platform/data/level_map_compiler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "platform/data/level_map_night.h"
#include "platform/data/template_library.h"
#include "platform/engine/json_text.h"
#include "platform/engine/type_registry.h"

namespace engine {

namespace {

constexpr float kDoorHeight = 2.2f;
constexpr const char* kIndoorFloor = "#b08e6a";  // under the wood's own brown
constexpr const char* kGardenFloor = "#7fa860";  // under the grass's own green
constexpr const char* kRoadFloor = "#8a8c90";    // under the road's own grey
constexpr const char* kWallColor = "#d9d2c3";
constexpr const char* kGardenWallColor = "#d8c8b8";  // under the brick's own red
// Walls, floors, sills and lintels stand on a layer of their own, so a look ray can pass
// over the building and stop only at what stands in it.
constexpr int kGeometryLayer = 9;
// The furniture models are laid out on this square and height, and scaled to the prop's box.
constexpr float kPropModelSize = 1.6f;
constexpr float kPropModelHeight = 0.8f;

std::string at(const LevelMap& m, int line, int column) {
  return m.file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

Json vec(float x, float y, float z) {
  return Json::array({x, y, z});
}

Json box(const std::string& name, Json position, Json scale, const std::string& color,
         bool collider = true) {
  Json comps =
      Json::array({{{"type", "MeshRenderer"}, {"fields", {{"mesh", "Box"}, {"color", color}}}}});
  if (collider) comps.push_back({{"type", "BoxCollider"}, {"fields", {{"size", vec(1, 1, 1)}}}});
  return {{"name", name}, {"position", position}, {"scale", scale}, {"components", comps}};
}

Json structure(Json o) {
  o["layer"] = kGeometryLayer;
  return o;
}

// Gives a compiled box its surface picture; `foot` darkens where it meets the floor.
Json surfaced(Json o, const char* surface, bool foot = false) {
  for (auto& comp : o["components"])
    if (comp["type"] == "MeshRenderer") {
      comp["fields"]["surface"] = surface;
      if (foot) comp["fields"]["groundShade"] = true;
    }
  return o;
}

bool wallish(char c) {
  return c == '#' || c == 'W';
}

// A `$Path` argument: set on the compiled object once the tree exists.
struct SceneRef {
  size_t top = 0;  // index among the setup's new children
  std::string objectPath, type, field, target, targetType;
  int line = 0, column = 0;
};

struct Builder {
  const World& world;
  const LevelMap& map;
  TemplateLibrary* templates;
  const TypeRegistry& reg;
  Json objects = Json::array();
  std::vector<std::pair<int, int>> origin;  // file line and column of each document object
  std::vector<size_t> topOf;                // the top-level ordinal of each document object
  size_t tops = 0;
  int nextId = 1;
  std::map<char, int> firstOf;  // legend letter → id of its first object
  struct LetterRef {
    char letter;
    std::string type;
    int line, column;
  };
  std::vector<LetterRef> letterRefs;
  std::vector<SceneRef> sceneRefs;
  std::string error;

  Builder(const World& w, const LevelMap& m, TemplateLibrary* t)
      : world(w), map(m), templates(t), reg(w.registry()) {}

  float cx(int col) const { return col * map.cellSize; }
  float cz(int row) const { return (map.height() - 1 - row) * map.cellSize; }

  int add(Json o, int line, int column, int parent = 0) {
    dress(o);
    int id = nextId++;
    o["id"] = id;
    if (parent) o["parent"] = parent;
    objects.push_back(std::move(o));
    origin.emplace_back(line, column);
    topOf.push_back(parent ? SIZE_MAX : tops++);
    return id;
  }

  // The building's own pieces, by name, get the surface pictures of a house or a garden.
  void dress(Json& o) const {
    if (!o.contains("name") || !o["name"].is_string() || !o.contains("components")) return;
    const std::string name = o["name"].get<std::string>();
    bool garden = false;
    for (auto& comp : o["components"])
      if (comp["type"] == "MeshRenderer" && comp["fields"].value("color", "") == kGardenFloor)
        garden = true;
    if (name == "Wall")
      o = surfaced(std::move(o), map.outdoor ? "Brick" : "Wallpaper", true);
    else if (name == "Floor")
      o = surfaced(std::move(o), "Wood");
    else if (name == "Ground")
      o = surfaced(std::move(o), "Grass");
    else if (name == "Road")
      o = surfaced(std::move(o), "Road");
    else if (name == "Raised floor")
      o = surfaced(std::move(o), garden ? "Grass" : "Tiles");
    else if (name == "Lintel")
      o = surfaced(std::move(o), "Plaster");
    else if (name == "Sill")
      o = surfaced(std::move(o), "Plaster", true);
  }

  bool fail(int line, int column, const std::string& what) {
    if (error.empty()) error = at(map, line, column) + what;
    return false;
  }

  bool horizontal(int r, int c) const {
    return wallish(map.at(r, c - 1)) || wallish(map.at(r, c + 1)) ||
           !(wallish(map.at(r - 1, c)) || wallish(map.at(r + 1, c)));
  }

  // An argument value as JSON; @X becomes a placeholder resolved once every letter has an id.
  bool value(const LevelMapToken& t, Json& out) {
    const std::string& s = t.text;
    if (t.quoted) {
      out = s;
      return true;
    }
    if (s == "true" || s == "false") {
      out = s == "true";
      return true;
    }
    long long whole = 0;
    auto [wp, wec] = std::from_chars(s.data(), s.data() + s.size(), whole);
    if (wec == std::errc() && wp == s.data() + s.size()) {
      out = whole;  // whole-number fields take no "3.0"
      return true;
    }
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec == std::errc() && p == s.data() + s.size()) {
      out = d;
      return true;
    }
    if (!s.empty() && s[0] == '[') {
      std::string why;
      if (!parseJsonText(s, out, why))
        return fail(t.line, t.column, "expected a list like [1, 2, 3]");
      return true;
    }
    if (!s.empty() && s[0] == '@') {
      size_t colon = s.find(':');
      std::string letter = s.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
      if (letter.size() != 1 || !map.legend.count(letter[0]))
        return fail(t.line, t.column, "expected @X naming a letter of this legend");
      std::string type = colon == std::string::npos ? "" : s.substr(colon + 1);
      if (!type.empty() && !reg.find(type))
        return fail(t.line, t.column + static_cast<int>(colon) + 1,
                    "expected a registered component type after ':'");
      letterRefs.push_back({letter[0], type, t.line, t.column});
      out = "\x01@" + std::to_string(letterRefs.size() - 1);
      return true;
    }
    out = s;
    return true;
  }

  // Applies the Type.field=value arguments of an entry. Own components (objects the compiler
  // builds) merge into `comps`; for template copies they become overrides.
  bool fieldArgs(const LevelMapLegend& e, Json* comps, Json* overrides, size_t top) {
    for (const auto& a : e.args) {
      if (a.key.empty()) continue;
      size_t dot = a.key.find('.');
      if (dot == std::string::npos) {
        static const std::set<std::string> known = {"name",   "color",    "height", "size",
                                                    "yaw",    "template", "guard",  "siren",
                                                    "active", "model"};
        if (!known.count(a.key))
          return fail(e.line, a.column,
                      "expected Type.field=value or one of name, color, height, size, yaw, "
                      "template, active");
        continue;
      }
      std::string below, typeField = a.key;
      size_t colon = a.key.find(':');
      if (colon != std::string::npos && colon < dot) {
        below = a.key.substr(0, colon);
        typeField = a.key.substr(colon + 1);
        dot = typeField.find('.');
        if (!overrides)
          return fail(e.line, a.column, "expected Type.field (a path below applies to templates)");
      }
      std::string type = typeField.substr(0, dot), field = typeField.substr(dot + 1);
      const TypeInfo* info = reg.find(type);
      if (!info)
        return fail(e.line, a.column, "expected a registered component type, not \"" + type + "\"");
      if (!info->findField(field))
        return fail(e.line,
                    a.column + static_cast<int>(typeField.size() - field.size()) +
                        static_cast<int>(below.empty() ? 0 : below.size() + 1),
                    "expected a field of " + type + ", not \"" + field + "\"");
      if (!a.value.text.empty() && a.value.text[0] == '$' && !a.value.quoted) {
        SceneRef ref;
        // A lock's overlay copy comes just before its door (the entry's own object).
        ref.top = (overrides && comps && !hasType(*comps, type) && top > 0) ? top - 1 : top;
        ref.objectPath = below;
        ref.type = type;
        ref.field = field;
        std::string target = a.value.text.substr(1);
        size_t tc = target.find(':');
        ref.target = target.substr(0, tc);
        if (tc != std::string::npos) ref.targetType = target.substr(tc + 1);
        ref.line = e.line;
        ref.column = a.value.column ? a.value.column : a.column;
        if (ref.target.empty()) return fail(e.line, ref.column, "expected $Name or $A/B after '='");
        sceneRefs.push_back(ref);
        continue;
      }
      Json v;
      if (!value(a.value, v)) return false;
      if (overrides && (!comps || !hasType(*comps, type))) {
        (*overrides)[below][type][field] = v;
        continue;
      }
      bool placed = false;
      if (comps)
        for (auto& c : *comps)
          if (c["type"] == type) {
            c["fields"][field] = v;
            placed = true;
          }
      if (!placed) {
        std::string have;
        if (comps)
          for (auto& c : *comps) have += (have.empty() ? "" : ", ") + c["type"].get<std::string>();
        return fail(e.line, a.column, "expected a component of this entry (" + have + ")");
      }
    }
    return true;
  }

  static bool hasType(const Json& comps, const std::string& type) {
    for (auto& c : comps)
      if (c["type"] == type) return true;
    return false;
  }

  std::string text(const LevelMapLegend& e, const char* key, const std::string& fallback) const {
    const LevelMapArg* a = e.named(key);
    return a ? a->value.text : fallback;
  }
  float number(const LevelMapLegend& e, const char* key, float fallback) const {
    const LevelMapArg* a = e.named(key);
    return a ? std::stof(a->value.text) : fallback;
  }

  bool needTemplate(const LevelMapLegend& e, const std::string& name, int column) {
    if (!templates)
      return fail(e.line, column, "expected templates to be available for \"" + name + "\"");
    if (!templates->exists(name))
      return fail(e.line, column, "expected an existing template; there is no \"" + name + "\"");
    return true;
  }

  // How a locked doorway is drawn, by its lock: a steel vault door for the safe dial, a
  // wooden double door for the rest, the dial pad's with its keypad on the wall beside it.
  enum class DoorStyle { Wooden, Keypad, Vault };
  static DoorStyle doorStyle(const std::string& lockTemplate) {
    if (lockTemplate == "lock_safe") return DoorStyle::Vault;
    if (lockTemplate == "lock_dialpad") return DoorStyle::Keypad;
    return DoorStyle::Wooden;
  }

  static Json part(const std::string& name, Json position, Json scale, const std::string& color,
                   const char* surface, const char* mesh = "Box") {
    Json fields = {{"mesh", mesh}, {"color", color}};
    if (surface) fields["surface"] = surface;
    return {{"name", name},
            {"position", position},
            {"scale", scale},
            {"components", Json::array({{{"type", "MeshRenderer"}, {"fields", fields}}})}};
  }

  // The frame in the doorway's own space: x along the doorway, y up from the floor.
  void doorFrame(int frame, DoorStyle style, float dh, int line, int column) {
    const float cs = map.cellSize;
    const bool vault = style == DoorStyle::Vault;
    const std::string color = vault ? "#4a5058" : "#e4dccb";
    const char* surface = vault ? "Metal" : "Wood";
    for (float side : {-1.0f, 1.0f})
      add(part("Post", vec(side * (cs / 2 - 0.06f), dh / 2, 0), vec(0.12f, dh, 0.24f), color,
               surface),
          line, column, frame);
    add(part("Head", vec(0, dh - 0.06f, 0), vec(cs - 0.24f, 0.12f, 0.24f), color, surface), line,
        column, frame);
    if (style != DoorStyle::Keypad) return;
    // The keypad on the wall beside the door, on both of the wall's faces.
    for (float face : {-1.0f, 1.0f}) {
      const float z = face * (cs / 2 + 0.02f), x = cs / 2 + 0.35f;
      add(part("Keypad", vec(x, 1.3f, z), vec(0.22f, 0.3f, 0.04f), "#2a2e34", "Metal"), line,
          column, frame);
      add(part("Keys", vec(x, 1.25f, z + face * 0.022f), vec(0.16f, 0.16f, 0.006f), "#c8ccd0",
               "Tiles"),
          line, column, frame);
      add(part("Display", vec(x, 1.385f, z + face * 0.022f), vec(0.16f, 0.05f, 0.006f), "#40e070",
               nullptr),
          line, column, frame);
    }
  }

  // The leaves, each on a hinge object with its swing; returns the hinges' ids.
  std::vector<int> doorLeaves(int parent, int frame, DoorStyle style, float dh,
                              const std::string& color, int line, int column) {
    const float cs = map.cellSize;
    const float span = cs - 0.24f, height = dh - 0.12f;
    std::vector<int> hinges;
    auto hinge = [&](float x, float angle) {
      int id =
          add({{"name", "Hinge"},
               {"position", vec(x, 0, 0)},
               {"components",
                Json::array({{{"type", "DoorSwing"},
                              {"fields", {{"frame", {{"object", frame}}}, {"angle", angle}}}}})}},
              line, column, parent);
      hinges.push_back(id);
      return id;
    };
    if (style == DoorStyle::Vault) {
      // One steel leaf hung on the left, its dial and its wheel on both faces.
      int hg = hinge(-span / 2, 90);
      const float w = span, mid = span / 2;
      add(part("Leaf", vec(mid, height / 2, 0), vec(w, height, 0.2f), color, "Metal"), line, column,
          hg);
      for (float face : {-1.0f, 1.0f}) {
        add(part("Dial", vec(mid + 0.3f, 1.25f, face * 0.11f), vec(0.3f, 0.02f, 0.3f), "#d8dce0",
                 "Metal", "Cylinder"),
            line, column, hg);
        objects.back()["rotation"] = vec(90, 0, 0);
        add(part("Wheel", vec(mid - 0.3f, 1.1f, face * 0.12f), vec(0.44f, 0.16f, 0.44f), "#b8bec6",
                 "Metal", "Torus"),
            line, column, hg);
        objects.back()["rotation"] = vec(90, 0, 0);
      }
      return hinges;
    }
    // Two wooden leaves meeting in the middle, a raised panel and a handle on each.
    const float w = span / 2;
    for (float side : {-1.0f, 1.0f}) {
      int hg = hinge(side * span / 2, side < 0 ? 90.0f : -90.0f);
      const float mid = -side * w / 2;
      add(part("Leaf", vec(mid, height / 2, 0), vec(w, height, 0.08f), color, "Wood"), line, column,
          hg);
      // The raised panel a shade lighter, so the leaf reads as a door in any light.
      add(part("Panel", vec(mid, height * 0.55f, 0), vec(w - 0.24f, height * 0.6f, 0.1f),
               color == "#8a5a30" ? "#a87446" : color, "Wood"),
          line, column, hg);
      add(part("Handle", vec(mid - side * (w / 2 - 0.1f), 1.0f, 0), vec(0.05f, 0.16f, 0.2f),
               "#e8c050", "Metal"),
          line, column, hg);
    }
    return hinges;
  }

  // The model a prop (or a `near` obstacle) is drawn with, or "" for the plain box:
  // `model=NAME` names one (prop_NAME; model=box keeps the box), a prop named after a model
  // takes it ("Crate", "Street lamp"), and the levels' unnamed "Furniture" of at least 1.2 m
  // square and at most 1.2 m high is furnished with a set chosen by its cell, so that
  // neighbouring rooms differ. A prop whose map sets its MeshRenderer keeps the box that the
  // setting is for.
  bool propModel(const LevelMapLegend& e, int r, int c, float size, float height,
                 const char* unnamed, std::string& out) {
    out.clear();
    for (const auto& a : e.args)
      if (a.key.rfind("MeshRenderer.", 0) == 0) return true;
    if (const LevelMapArg* m = e.named("model")) {
      if (m->value.text == "box") return true;
      out = "prop_" + m->value.text;
      if (!templates || !templates->exists(out))
        return fail(e.line, m->column,
                    "expected model=sofa, bed, table, tv, shelves, crate, barrel, counter, "
                    "plinth, lantern, street_lamp, getaway_car or box");
      return true;
    }
    const std::string name = text(e, "name", unnamed);
    std::string own = "prop_";
    for (char ch : name)
      own += ch == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (templates && name != "Furniture" && templates->exists(own)) {
      out = own;
      return true;
    }
    if (name != "Furniture" || size < 1.2f || height > 1.2f) return true;
    static const char* const sets[] = {"prop_sofa", "prop_bed", "prop_table", "prop_tv",
                                       "prop_shelves"};
    const char* pick = sets[static_cast<unsigned>(r * 7 + c * 3) % 5];
    if (templates && templates->exists(pick)) out = pick;
    return true;
  }

  // The turn that puts a furniture model's back (its -Z) to the first wall found beside the
  // cell, looking north, east, south and west; 0 in the open.
  float backToWall(int r, int c) const {
    const int dr[] = {-1, 0, 1, 0}, dc[] = {0, 1, 0, -1};
    const float turn[] = {180, -90, 0, 90};
    for (int k = 0; k < 4; ++k)
      if (wallish(map.at(r + dr[k], c + dc[k]))) return turn[k];
    return 0;
  }

  // A career mission's own map (assets/levels/mission_NN.map), not a scene laid out in the
  // same format (the market's hall says "mission 0" too).
  bool careerLevel() const {
    const size_t slash = map.file.find_last_of('/');
    const std::string base = slash == std::string::npos ? map.file : map.file.substr(slash + 1);
    return map.mission >= 0 && base.rfind("mission_", 0) == 0;
  }

  // Whether a car may stand on a cell: open ground at the exit's height with nothing of the
  // legend's on it but a zone.
  bool openGround(int r, int c, float floor) const {
    const char ch = map.at(r, c);
    if (map.floorHeight(r, c) != floor) return false;
    if (ch == '.' || ch == ',' || ch == '=') return true;
    auto it = map.legend.find(ch);
    return it != map.legend.end() &&
           (it->second.kind == LevelMapKind::Alarm || it->second.kind == LevelMapKind::Hint);
  }

  // A getaway car parked beside a career level's exit, nose out, on the most open side that
  // the win's van (which leaves the most open way) does not take. Drawn only: it blocks no
  // one and leaves the navigation mesh as it was.
  void getawayCar(int r, int c) {
    if (!templates || !templates->exists("prop_getaway_car")) return;
    const int dr[] = {-1, 0, 1, 0}, dc[] = {0, 1, 0, -1};  // +Z, +X, -Z, -X
    const float floor = map.floorHeight(r, c);
    int run[4];
    for (int k = 0; k < 4; ++k) {
      run[k] = 0;
      while (run[k] < 15 && openGround(r + dr[k] * (run[k] + 1), c + dc[k] * (run[k] + 1), floor))
        ++run[k];
    }
    const int van = static_cast<int>(std::max_element(run, run + 4) - run);
    int best = -1;
    for (int k = 0; k < 4; ++k)
      if (k != van && run[k] >= 3 && (best < 0 || run[k] > run[best])) best = k;
    if (best < 0) return;
    const float cs = map.cellSize;
    const float x = cx(c) + static_cast<float>(dc[best]) * 2.05f * cs;
    const float z = cz(r) - static_cast<float>(dr[best]) * 2.05f * cs;
    const float yaw = std::atan2(static_cast<float>(dc[best]), static_cast<float>(-dr[best])) *
                      180.0f / 3.14159265f;
    add({{"template", "prop_getaway_car"},
         {"name", "Getaway car"},
         {"position", vec(x, floor, z)},
         {"rotation", vec(0, yaw, 0)}},
        map.gridLine + r, c + 1);
  }

  void geometry() {
    const int H = map.height(), W = map.width();
    const float cs = map.cellSize, wh = map.wallHeight;
    int line = map.gridLine;
    int geo = add({{"name", "Geometry"}}, line, 1);
    const char* wallColor = map.outdoor ? kGardenWallColor : kWallColor;
    for (int r = 0; r < H; ++r) {
      // Walls: one box per run of '#'.
      for (int c = 0; c < W;) {
        if (map.at(r, c) != '#') {
          ++c;
          continue;
        }
        int c1 = c;
        while (map.at(r, c1 + 1) == '#' && map.houseAt(r, c1 + 1) == map.houseAt(r, c)) ++c1;
        float n = static_cast<float>(c1 - c + 1);
        add(structure(box("Wall", vec((cx(c) + cx(c1)) / 2, wh / 2, cz(r)), vec(n * cs, wh, cs),
                          wallOf(r, c, wallColor))),
            line + r, c + 1, geo);
        c = c1 + 1;
      }
      // Floors: one slab per run of the same ground.
      for (int c = 0; c < W;) {
        char ch = map.at(r, c);
        if (ch == '#' || ch == ' ' || ch == 'W') {
          ++c;
          continue;
        }
        const Ground ground = groundOf(r, c);
        int c1 = c;
        while (true) {
          char nx = map.at(r, c1 + 1);
          if (nx == '#' || nx == ' ' || nx == 'W' || groundOf(r, c1 + 1) != ground) break;
          ++c1;
        }
        float n = static_cast<float>(c1 - c + 1);
        add(structure(box(ground.name, vec((cx(c) + cx(c1)) / 2, -0.1f, cz(r)),
                          vec(n * cs, 0.2f, cs), ground.color)),
            line + r, c + 1, geo);
        c = c1 + 1;
      }
      // Raised floors and stairs: a solid block per run of the same height, its top walked on.
      for (int c = 0; c < W;) {
        float h = map.floorHeight(r, c);
        char ch = map.at(r, c);
        if (h <= 0 || ch == '#' || ch == ' ' || ch == 'W') {
          ++c;
          continue;
        }
        int c1 = c;
        while (true) {
          char nx = map.at(r, c1 + 1);
          if (nx == '#' || nx == ' ' || nx == 'W' || map.floorHeight(r, c1 + 1) != h) break;
          ++c1;
        }
        float n = static_cast<float>(c1 - c + 1);
        add(structure(box("Raised floor", vec((cx(c) + cx(c1)) / 2, h / 2, cz(r)),
                          vec(n * cs, h, cs), ch == ',' ? kGardenFloor : kIndoorFloor)),
            line + r, c + 1, geo);
        c = c1 + 1;
      }
      for (int c = 0; c < W; ++c) {
        char ch = map.at(r, c);
        bool lock = map.legend.count(ch) && map.legend.at(ch).kind == LevelMapKind::Lock;
        if ((ch == '_' || lock) && wh > kDoorHeight + 0.05f) {
          bool h = horizontal(r, c);
          float lh = wh - kDoorHeight;
          add(structure(box("Lintel", vec(cx(c), kDoorHeight + lh / 2, cz(r)),
                            h ? vec(cs, lh, 0.3f * cs) : vec(0.3f * cs, lh, cs),
                            wallOf(r, c, wallColor))),
              line + r, c + 1, geo);
        }
        if (ch == 'W') window(r, c, geo, wallColor);
      }
    }
    Json sun = {
        {"name", "Sun"},
        {"rotation", vec(50, 30, 0)},
        {"components",
         Json::array(
             {{{"type", "Light"},
               {"fields", {{"type", "Directional"}, {"intensity", map.outdoor ? 1.0 : 0.7}}}}})}};
    if (map.night) dressSunForNight(sun);
    add(sun, line, 1, geo);
    if (map.night)
      for (Json& o : levelMapNightObjects(map)) add(std::move(o), line, 1, geo);
  }

  // The ground of a cell: garden, road, or a floor in the colour of its house.
  struct Ground {
    const char* name;
    std::string color;
    bool operator==(const Ground&) const = default;
  };
  Ground groundOf(int r, int c) const {
    const char ch = map.at(r, c);
    if (ch == ',') return {"Ground", kGardenFloor};
    if (ch == '=') return {"Road", kRoadFloor};
    const int h = map.houseAt(r, c);
    if (h >= 0 && !map.houses[h].floorColor.empty()) return {"Floor", map.houses[h].floorColor};
    // On a neighbourhood's plot the start, the exit and the legend's things stand on the
    // ground around them.
    if (h < 0 && ch != '.' && !map.houses.empty()) {
      const char around[] = {map.at(r, c - 1), map.at(r, c + 1), map.at(r - 1, c),
                             map.at(r + 1, c)};
      for (char n : around)
        if (n == '=') return {"Road", kRoadFloor};
      for (char n : around)
        if (n == ',') return {"Ground", kGardenFloor};
    }
    return {"Floor", kIndoorFloor};
  }
  std::string wallOf(int r, int c, const char* fallback) const {
    if (int h = map.houseAt(r, c); h >= 0 && !map.houses[h].wallColor.empty())
      return map.houses[h].wallColor;
    return fallback;
  }

  // Every house: an object named after it at its middle, with "Arrival" where travel to it
  // puts the player.
  void houses() {
    for (const LevelMapHouse& h : map.houses) {
      const float x = (cx(h.col) + cx(h.col + h.cols - 1)) / 2;
      const float z = (cz(h.row) + cz(h.row + h.rows - 1)) / 2;
      int id = add({{"name", h.name}, {"position", vec(x, 0, z)}}, h.line, h.column);
      if (h.arrivalRow >= 0)
        add({{"name", "Arrival"},
             {"position", vec(cx(h.arrivalCol) - x, map.floorHeight(h.arrivalRow, h.arrivalCol),
                              cz(h.arrivalRow) - z)}},
            h.firstRowLine + h.arrivalRow - h.row, h.arrivalCol - h.col + 1, id);
    }
  }

  void window(int r, int c, int geo, const char* wallColor) {
    const float cs = map.cellSize, wh = map.wallHeight;
    bool h = horizontal(r, c);
    int line = map.gridLine + r;
    auto size = [&](float along, float y, float across) {
      return h ? vec(along, y, across) : vec(across, y, along);
    };
    // A house's windows go by its name ("Blue house window"), so a script can name one.
    const int house = map.houseAt(r, c);
    const std::string name =
        house >= 0 ? map.houses[static_cast<size_t>(house)].name + " window" : "Window";
    int win = add({{"name", name}, {"position", vec(cx(c), 0, cz(r))}}, line, c + 1, geo);
    add(structure(box("Sill", vec(0, 0.45f, 0), size(cs, 0.9f, cs), wallOf(r, c, wallColor))), line,
        c + 1, win);
    float top = std::min(2.1f, wh);
    if (wh > top)
      add(structure(box("Lintel", vec(0, (top + wh) / 2, 0), size(cs, wh - top, cs),
                        wallOf(r, c, wallColor))),
          line, c + 1, win);
    int broken =
        add(box("Broken glass", vec(0, 0.92f, 0), size(cs * 0.9f, 0.03f, 0.4f), "#cfe8f0c0", false),
            line, c + 1, win);
    objects.back()["active"] = false;
    // The shattered pane rings as it appears.
    objects.back()["components"].push_back(
        {{"type", "AudioSource"}, {"fields", {{"clip", "glass"}, {"playOnAwake", true}}}});
    if (!reg.find("AudioSource"))
      objects.back()["components"].erase(objects.back()["components"].size() - 1);
    // A painted frame round the pane, a mullion and a transom dividing it into four lights;
    // they stay when the glass is broken.
    const float opening = top - 0.9f;
    const std::string frameColor = "#f0ece4";
    for (float side : {-1.0f, 1.0f}) {
      add(surfaced(box("Window frame",
                       h ? vec(side * (cs / 2 - 0.05f), 0.9f + opening / 2, 0)
                         : vec(0, 0.9f + opening / 2, side * (cs / 2 - 0.05f)),
                       size(0.1f, opening, 0.14f), frameColor, false),
                   "Wood"),
          line, c + 1, win);
      add(surfaced(box("Window frame", vec(0, side < 0 ? 0.95f : top - 0.05f, 0),
                       size(cs - 0.2f, 0.1f, 0.14f), frameColor, false),
                   "Wood"),
          line, c + 1, win);
    }
    add(surfaced(box("Window frame", vec(0, 0.9f + opening / 2, 0), size(0.06f, opening, 0.1f),
                     frameColor, false),
                 "Wood"),
        line, c + 1, win);
    add(surfaced(box("Window frame", vec(0, 0.9f + opening * 0.55f, 0),
                     size(cs - 0.2f, 0.06f, 0.1f), frameColor, false),
                 "Wood"),
        line, c + 1, win);
    Json pane = box("Glass", vec(0, (0.9f + top) / 2, 0), size(cs, top - 0.9f, 0.06f), "#b8e0f070");
    pane["components"].push_back(
        {{"type", "glass"}, {"fields", {{"broken", {{"object", broken}}}}}});
    if (!reg.find("glass")) pane["components"].erase(pane["components"].size() - 1);
    add(pane, line, c + 1, win);
  }

  // Connected cells of one letter, as a bounding box (one trigger volume per zone).
  std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> zones(char letter) {
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> out;
    std::set<std::pair<int, int>> seen;
    for (int r = 0; r < map.height(); ++r)
      for (int c = 0; c < map.width(); ++c) {
        if (map.at(r, c) != letter || seen.count({r, c})) continue;
        int r0 = r, r1 = r, c0 = c, c1 = c;
        std::vector<std::pair<int, int>> stack{{r, c}};
        seen.insert({r, c});
        while (!stack.empty()) {
          auto [rr, cc] = stack.back();
          stack.pop_back();
          r0 = std::min(r0, rr), r1 = std::max(r1, rr), c0 = std::min(c0, cc),
          c1 = std::max(c1, cc);
          const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
          for (int k = 0; k < 4; ++k) {
            std::pair<int, int> n{rr + dr[k], cc + dc[k]};
            if (map.at(n.first, n.second) == letter && !seen.count(n)) {
              seen.insert(n);
              stack.push_back(n);
            }
          }
        }
        out.push_back({{r0, c0}, {r1, c1}});
      }
    return out;
  }

  bool cellObject(const LevelMapLegend& e, int r, int c) {
    const float cs = map.cellSize;
    float yaw = number(e, "yaw", 0);
    const float lift = map.floorHeight(r, c);  // a raised floor under the cell
    Json pos = vec(cx(c), lift, cz(r));
    size_t top = tops;
    int first = 0;
    switch (e.kind) {
      case LevelMapKind::Loot: {
        const LevelMapArg* nameArg = e.positional(0);
        const LevelMapArg* tArg = e.named("template");
        // Without a template of its own, a loot item is drawn as its kind's model when
        // there is one, else as the plain box that takes the map's colour.
        std::string tpl =
            tArg ? tArg->value.text : chooseLootTemplate(nameArg->value.text, templates);
        if (!needTemplate(e, tpl, tArg ? tArg->column : e.column)) return false;
        Json o = {{"template", tpl},
                  {"name", nameArg->value.text},
                  {"position", vec(cx(c), 0.25f + lift, cz(r))},
                  {"rotation", vec(0, yaw, 0)}};
        Json ov = Json::object();
        // A kind's model keeps its own colours.
        if (e.named("color") && tpl == "kit_pickup")
          ov[""]["MeshRenderer"]["color"] = text(e, "color", "");
        if (!fieldArgs(e, nullptr, &ov, top)) return false;
        if (!ov.empty()) o["overrides"] = ov;
        first = add(o, e.line, e.column);
        break;
      }
      case LevelMapKind::Guard:
      case LevelMapKind::Template: {
        const LevelMapArg* t = e.positional(0);
        if (!needTemplate(e, t->value.text, t->column)) return false;
        Json o = {{"template", t->value.text}, {"position", pos}, {"rotation", vec(0, yaw, 0)}};
        if (e.named("name")) o["name"] = text(e, "name", "");
        if (const LevelMapArg* a = e.named("active")) {
          if (a->value.text != "true" && a->value.text != "false")
            return fail(e.line, a->column, "expected active=true or active=false");
          o["active"] = a->value.text == "true";
        }
        Json ov = Json::object();
        if (!fieldArgs(e, nullptr, &ov, top)) return false;
        if (!ov.empty()) o["overrides"] = ov;
        first = add(o, e.line, e.column);
        break;
      }
      case LevelMapKind::Lock: {
        const LevelMapArg* t = e.positional(0);
        if (!needTemplate(e, t->value.text, t->column)) return false;
        // The overlay first (inactive until the lock is used), then the door that holds it.
        int overlayId = nextId;
        Json overlay = {{"template", t->value.text}, {"active", false}};
        int doorId = overlayId + 1;
        bool h = horizontal(r, c);
        float dh = std::min(kDoorHeight, map.wallHeight);
        const DoorStyle style = doorStyle(t->value.text);
        std::string color = text(e, "color", style == DoorStyle::Vault ? "#8a929c" : "#8a5a30");
        Json size = h ? vec(cs, dh, 0.15f) : vec(0.15f, dh, cs);
        Json door = {
            {"name", text(e, "name", "Locked door")},
            {"position", vec(cx(c), dh / 2 + lift, cz(r))},
            {"components", Json::array({{{"type", "BoxCollider"}, {"fields", {{"size", size}}}}})}};
        // A kinematic body: it blocks the player but stays out of the navigation mesh, so
        // the route to the exit counts open doors. Its obstacle shuts the doorway to guards
        // until the door is hidden.
        door["components"].push_back(
            {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}});
        door["components"].push_back({{"type", "NavMeshObstacle"}, {"fields", {{"size", size}}}});
        door["components"].push_back({{"type", "ObjectSwitch"}});
        door["components"].push_back(
            {{"type", "LockActivator"},
             {"fields", {{"minigame", {{"object", overlayId}}}, {"winEvents", Json::array()}}}});
        Json ov = Json::object();
        if (!fieldArgs(e, &door["components"], &ov, top + 1)) return false;
        if (!ov.empty()) overlay["overrides"] = ov;
        for (auto& comp : door["components"])
          if (!reg.find(comp["type"].get<std::string>()))
            return fail(e.line, e.column,
                        "expected the component type \"" + comp["type"].get<std::string>() +
                            "\" to be registered");
        add(overlay, e.line, e.column);
        first = add(door, e.line, e.column);
        const size_t doorIndex = objects.size() - 1;
        // The frame stays when the door is won; the leaves ride on the door (the look
        // highlight tints them with it) until the win swings them open on the frame.
        const float yawDoor = h ? 0.0f : 90.0f;
        int frame = add({{"name", "Door frame"},
                         {"position", vec(cx(c), lift, cz(r))},
                         {"rotation", vec(0, yawDoor, 0)}},
                        e.line, e.column);
        doorFrame(frame, style, dh, e.line, e.column);
        int leaves = add({{"name", "Leaves"},
                          {"position", vec(0, -dh / 2, 0)},
                          {"rotation", vec(0, yawDoor, 0)}},
                         e.line, e.column, doorId);
        Json wins = Json::array(
            {{{"target", doorId}, {"component", "ObjectSwitch"}, {"operation", "Hide"}}});
        for (int hinge : doorLeaves(leaves, frame, style, dh, color, e.line, e.column))
          wins.push_back({{"target", hinge}, {"component", "DoorSwing"}, {"operation", "Open"}});
        for (auto& comp : objects[doorIndex]["components"])
          if (comp["type"] == "LockActivator") {
            Json& events = comp["fields"]["winEvents"];
            // A map's own win events come after the door's.
            for (auto& extra : events) wins.push_back(extra);
            events = wins;
          }
        break;
      }
      case LevelMapKind::Near:
      case LevelMapKind::Prop: {
        bool near = e.kind == LevelMapKind::Near;
        float height = number(e, "height", near ? 1.0f : 0.8f);
        float size = number(e, "size", near ? 0.6f : 0.8f) * cs;
        Json o = surfaced(box(text(e, "name", near ? "Obstacle" : "Furniture"),
                              vec(cx(c), height / 2 + lift, cz(r)), vec(size, height, size),
                              text(e, "color", near ? "#9a6a3a" : "#6d5a48")),
                          near ? "Wood" : "Fabric", true);
        o["rotation"] = vec(0, yaw, 0);
        if (near) o["components"].push_back({{"type", "Near"}});
        if (!fieldArgs(e, &o["components"], nullptr, top)) return false;
        std::string model;
        if (!propModel(e, r, c, size, height, near ? "Obstacle" : "Furniture", model)) return false;
        if (model.empty()) {
          first = add(o, e.line, e.column);
          break;
        }
        // The model draws the prop; the box keeps its collider, at the same size and place.
        o["scale"] = vec(1, 1, 1);
        for (auto& comp : o["components"])
          if (comp["type"] == "BoxCollider") comp["fields"]["size"] = vec(size, height, size);
        Json comps = Json::array();
        for (auto& comp : o["components"])
          if (comp["type"] != "MeshRenderer") comps.push_back(comp);
        o["components"] = comps;
        first = add(o, e.line, e.column);
        // Its back to a wall beside the cell, unless the map turns the prop itself.
        const float turn = e.named("yaw") ? 0.0f : backToWall(r, c);
        add({{"template", model},
             {"position", vec(0, -height / 2, 0)},
             {"rotation", vec(0, turn, 0)},
             {"scale",
              vec(size / kPropModelSize, height / kPropModelHeight, size / kPropModelSize)}},
            e.line, e.column, first);
        break;
      }
      case LevelMapKind::Alarm:
      case LevelMapKind::Hint:
        return true;  // zones: built per connected region
    }
    if (!firstOf.count(e.symbol)) firstOf[e.symbol] = first;
    return true;
  }

  // The alarm's siren and its lamp, on the wall nearest the middle of the zone (r0..r1,
  // c0..c1) at three quarters of the wall's height, facing into the zone; in the middle of an
  // open zone it hangs at head height and a half. Returns the siren's object.
  int sirenLamp(const LevelMapLegend& e, int r0, int c0, int r1, int c1) {
    const float cs = map.cellSize;
    const int rc = (r0 + r1) / 2, cc = (c0 + c1) / 2;
    const float floorY = map.floorHeight(rc, cc);
    Json pos = vec((cx(c0) + cx(c1)) / 2, floorY + 2.6f, (cz(r0) + cz(r1)) / 2);
    float yaw = 0;
    bool found = false;
    for (int d = 1; d <= 8 && !found; ++d) {
      const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& st : steps) {
        int r = rc + st[0] * d, c = cc + st[1] * d;
        if (r < 0 || c < 0 || r >= map.height() || c >= map.width() || map.at(r, c) != '#')
          continue;
        // On the wall's face toward the zone: half a cell back from the wall cell's middle.
        float x = cx(c) - static_cast<float>(st[1]) * (cs / 2 + 0.12f);
        float z = cz(r) + static_cast<float>(st[0]) * (cs / 2 + 0.12f);
        pos = vec(x, floorY + map.wallHeight * 0.75f, z);
        // The lamp's front (+Z) looks back into the zone.
        yaw = st[0] != 0 ? (st[0] < 0 ? 180.0f : 0.0f) : (st[1] < 0 ? 90.0f : -90.0f);
        found = true;
        break;
      }
    }
    const int line = map.gridLine + r0, column = c0 + 1;
    const int siren = nextId;
    Json o = {{"name", text(e, "name", "Alarm point") + " siren"},
              {"position", pos},
              {"rotation", vec(0, yaw, 0)},
              {"components",
               {{{"type", "AudioSource"},
                 {"fields",
                  {{"clip", text(e, "siren", "siren")}, {"loop", true}, {"playOnAwake", false}}}},
                {{"type", "SirenLamp"},
                 {"fields",
                  {{"lamp", {{"object", siren + 2}, {"component", "MeshRenderer"}}},
                   {"light", {{"object", siren + 3}, {"component", "Light"}}}}}}}}};
    add(o, line, column);
    add({{"name", "Mount"},
         {"position", vec(0, 0, -0.06f)},
         {"scale", vec(0.26f, 0.26f, 0.06f)},
         {"components",
          {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "Box"}, {"color", "#2b2b30"}}}}}}},
        line, column, siren);
    add({{"name", "Lamp"},
         {"position", vec(0, 0, 0.05f)},
         {"scale", vec(0.2f, 0.2f, 0.18f)},
         {"components",
          {{{"type", "MeshRenderer"},
            {"fields", {{"mesh", "Sphere"}, {"color", "#401418"}, {"emissive", true}}}}}}},
        line, column, siren);
    add({{"name", "Light"},
         {"position", vec(0, -0.2f, 0.5f)},
         {"components",
          {{{"type", "Light"},
            {"fields",
             {{"type", "Point"}, {"intensity", 3.0f}, {"range", 9}, {"color", "#ff2010"}}}}}}},
        line, column, siren);
    return siren;
  }

  bool zone(const LevelMapLegend& e) {
    for (auto [from, to] : zones(e.symbol)) {
      auto [r0, c0] = from;
      auto [r1, c1] = to;
      const float cs = map.cellSize;
      Json pos = vec((cx(c0) + cx(c1)) / 2, 1 + map.floorHeight(r0, c0), (cz(r0) + cz(r1)) / 2);
      Json size = vec((c1 - c0 + 1) * cs, 2, (r1 - r0 + 1) * cs);
      Json comps = Json::array(
          {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", size}}}}});
      std::string name;
      if (e.kind == LevelMapKind::Alarm) {
        name = "Alarm point";
        char g = e.named("guard")->value.text[0];
        // The siren stands apart from the point, which hides once raised (and would silence
        // a siren of its own): a lamp on the nearest wall that flashes while it sounds.
        int id = sirenLamp(e, r0, c0, r1, c1);
        Json follow;
        LevelMapToken ref{std::string("@") + g + ":follow", false, e.line,
                          e.named("guard")->column};
        if (!value(ref, follow)) return false;
        comps.push_back({{"type", "point"},
                         {"fields",
                          {{"state", e.positional(0)->value.text},
                           {"follow", follow},
                           {"Siren", {{"object", id}, {"component", "AudioSource"}}}}}});
      } else {
        name = "Hint zone";
        Json fields = {{"state", e.positional(0)->value.text}};
        if (const LevelMapArg* t = e.positional(1)) fields["text"] = t->value.text;
        comps.push_back({{"type", "hint"}, {"fields", fields}});
      }
      for (auto& comp : comps)
        if (!reg.find(comp["type"].get<std::string>()))
          return fail(e.line, e.column,
                      "expected the component type \"" + comp["type"].get<std::string>() +
                          "\" to be registered");
      size_t top = tops;
      if (!fieldArgs(e, &comps, nullptr, top)) return false;
      Json o = {{"name", text(e, "name", name)}, {"position", pos}, {"components", comps}};
      int made = add(o, map.gridLine + r0, c0 + 1);
      if (!firstOf.count(e.symbol)) firstOf[e.symbol] = made;
    }
    return true;
  }

  bool build() {
    geometry();
    houses();
    for (int r = 0; r < map.height(); ++r)
      for (int c = 0; c < map.width(); ++c) {
        char ch = map.at(r, c);
        int line = map.gridLine + r;
        if (ch == 'S') {
          add({{"name", "Start point"},
               {"position", vec(cx(c), map.floorHeight(r, c), cz(r))},
               {"rotation", vec(0, map.facing, 0)}},
              line, c + 1);
        } else if (ch == 'E') {
          add({{"name", "End pos"}, {"position", vec(cx(c), 1 + map.floorHeight(r, c), cz(r))}},
              line, c + 1);
          if (careerLevel()) getawayCar(r, c);
        } else if (!isFixedLevelMapCell(ch)) {
          if (!cellObject(map.legend.at(ch), r, c)) return false;
        }
      }
    for (const auto& [c, e] : map.legend)
      if ((e.kind == LevelMapKind::Alarm || e.kind == LevelMapKind::Hint) && !zone(e)) return false;
    for (const auto& [c, e] : map.legend)
      if (!firstOf.count(c))
        return fail(e.line, e.column, std::string("expected '") + c + "' to appear in the grid");
    return resolveLetters(objects);
  }

  bool resolveLetters(Json& j) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.size() > 2 && s[0] == '\x01' && s[1] == '@') {
        const LetterRef& ref = letterRefs[std::stoul(s.substr(2))];
        Json out = {{"object", firstOf.at(ref.letter)}};
        if (!ref.type.empty()) out["component"] = ref.type;
        j = out;
      }
      return true;
    }
    if (j.is_array() || j.is_object())
      for (auto& v : j)
        if (!resolveLetters(v)) return false;
    return true;
  }
};

GameObject* findInScene(World& world, const std::string& path) {
  if (GameObject* o = world.find(path)) return o;
  size_t slash = path.find('/');
  const auto& named = world.objectsNamed(path.substr(0, slash));
  for (GameObject* o : named) {
    if (slash == std::string::npos) return o;
    if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace

std::string lootModelTemplate(const std::string& itemName) {
  std::string out = "loot_";
  for (char ch : itemName)
    out += ch == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

std::string chooseLootTemplate(const std::string& itemName, const TemplateLibrary* templates) {
  std::string model = lootModelTemplate(itemName);
  return templates && templates->exists(model) ? model : "kit_pickup";
}

bool levelMapDocument(const World& world, const LevelMap& map, TemplateLibrary* templates,
                      Json& doc, std::string& error) {
  Builder b(world, map, templates);
  if (!b.build()) {
    error = b.error;
    return false;
  }
  doc = {{"objects", std::move(b.objects)}};
  return true;
}

TreeReadResult compileLevelMap(World& world, const LevelMap& map, GameObject* setupRoot,
                               TemplateLibrary* templates) {
  TreeReadResult result;
  if (!setupRoot) {
    result.error = map.file + ":1:1: expected a setup object to compile the map under";
    return result;
  }
  Builder b(world, map, templates);
  if (!b.build()) {
    result.error = b.error;
    return result;
  }
  Json doc = {{"objects", b.objects}};
  size_t before = setupRoot->transform().childCount();
  TreeReadResult read = readObjectTree(world, doc, map.file, setupRoot, templates);
  std::vector<GameObject*> made;
  for (size_t i = before; i < setupRoot->transform().childCount(); ++i)
    made.push_back(&setupRoot->transform().child(i)->gameObject());
  auto discard = [&](std::string message) {
    for (GameObject* o : made) world.destroy(o);
    result.ok = false;
    result.error = std::move(message);
    return result;
  };
  if (!read.ok) {
    // "file: /objects/N/…: what" → the legend line or grid cell object N came from.
    std::string msg = read.error;
    size_t p = msg.find("/objects/");
    if (p != std::string::npos) {
      size_t n = std::stoul(msg.substr(p + 9));
      if (n < b.origin.size()) {
        auto [line, column] = b.origin[n];
        return discard(at(map, line, column) + msg.substr(p));
      }
    }
    return discard(msg);
  }
  for (const SceneRef& ref : b.sceneRefs) {
    if (ref.top >= made.size()) continue;
    GameObject* obj = made[ref.top];
    if (!ref.objectPath.empty()) {
      Transform* t = obj->transform().find(ref.objectPath);
      if (!t)
        return discard(at(map, ref.line, ref.column) + "expected an object \"" + ref.objectPath +
                       "\" below the copy");
      obj = &t->gameObject();
    }
    Component* comp = obj->getComponent(ref.type);
    if (!comp)
      return discard(at(map, ref.line, ref.column) + "expected a " + ref.type + " on " +
                     obj->name());
    GameObject* target = findInScene(world, ref.target);
    if (!target) {
      world.log().once("levels:" + map.file + ":" + ref.target, "levels",
                       at(map, ref.line, ref.column) + "the scene has no object \"" + ref.target +
                           "\"; " + ref.type + "." + ref.field + " stays empty");
      continue;
    }
    Value v;
    if (ref.targetType.empty()) {
      v = Value(Ref<GameObject>(target));
    } else {
      Component* tc = target->getComponent(ref.targetType);
      if (!tc)
        return discard(at(map, ref.line, ref.column) + "expected a " + ref.targetType + " on " +
                       target->name());
      v = Value(Ref<Component>(tc));
    }
    std::string err;
    if (!world.registry().setField(*comp, ref.field, v, err))
      return discard(at(map, ref.line, ref.column) + err);
  }

  // The setup's navigation mesh, baked from the geometry just made.
  Component* surface = setupRoot->getComponent("NavMeshSurface");
  if (!surface)
    if (const TypeInfo* nav = world.registry().find("NavMeshSurface")) {
      surface = setupRoot->addComponent(*nav);
      std::string err;
      world.registry().setField(*surface, "agentRadius", Value(0.35), err);
      world.registry().setField(*surface, "agentHeight", Value(1.8), err);
    }
  if (surface) {
    std::string err;
    world.registry().call(*surface, "Bake", Value(), err);
  }
  result.ok = true;
  result.roots = std::move(made);
  result.root = setupRoot;
  return result;
}

}  // namespace engine
