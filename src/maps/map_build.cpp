/*
 * Collects the objects that the map stages place and turns them into one JSON document with an
 * "objects" list. The stages add objects in order and get back ids, which parents and references
 * then use. Legend arguments are checked and converted on the way: plain values go into component
 * fields or template overrides, while references to letters and scene objects are only recorded.
 * Letter references are filled in when the document is written, because the letter's object may be
 * placed after the entry that names it. Failures return false up the call chain, and the first
 * message is kept.
 */
#include "maps/map_build.h"

#include <charconv>
#include <set>

#include "platform/data/template_library.h"
#include "platform/engine/json_text.h"
#include "platform/render/mesh_renderer.h"

namespace heist {

using engine::Json;
using engine::LevelMapLegend;
using engine::LevelMapToken;

bool wallish(char c) {
  return c == '#' || c == 'W';
}

MapBuild::MapBuild(const engine::World& world, const engine::LevelMap& m,
                   engine::TemplateLibrary* t)
    : map(m), templates(t), registry(world.registry()) {}

// A wall or window to the left or right wins, even when there are also walls above or below. With
// no such neighbour on any side the answer is true; only walls above or below alone give false.
bool MapBuild::horizontal(int r, int c) const {
  return wallish(map.at(r, c - 1)) || wallish(map.at(r, c + 1)) ||
         !(wallish(map.at(r - 1, c)) || wallish(map.at(r + 1, c)));
}

// The id is the object's position counted from 1, which leaves 0 free to mean no parent. The three
// lists grow together, so entry id - 1 of each belongs to the same object. Callers such as the
// door stage work out ids before adding, so the order of their calls must match.
int MapBuild::add(PlacedObject o, int line, int column, int parent) {
  objects_.push_back(std::move(o));
  parents_.push_back(parent);
  origin_.emplace_back(line, column);
  if (!parent) ++tops_;
  return static_cast<int>(objects_.size());
}

// An unregistered type gives an empty name, which callers test for before they use the component.
std::string MapBuild::typeName(std::type_index type) const {
  const engine::TypeInfo* info = registry.find(type);
  return info ? info->name : std::string();
}

Json MapBuild::objectRef(int id, const std::string& componentType) {
  Json ref = {{"object", id}};
  if (!componentType.empty()) ref["component"] = componentType;
  return ref;
}

std::string MapBuild::at(int line, int column) const {
  return map.file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

// Always returns false, so a caller can report and leave in one statement. Later errors don't
// replace the first.
bool MapBuild::fail(int line, int column, const std::string& what) {
  if (error_.empty()) error_ = at(line, column) + what;
  return false;
}

// The order of the tests decides the type. Quoted text stays text whatever it looks like, so
// "true" or "[1]" in quotes is not converted.
bool MapBuild::value(const LevelMapToken& t, Json& out) {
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
  // The number must use up the whole token: "12" is whole, "3.0" stops at the dot and is read as a
  // double below, and "12px" ends up as text. Digits too large for a long long also fall through
  // to the double.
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
    if (!engine::parseJsonText(s, out, why))
      return fail(t.line, t.column, "expected a list like [1, 2, 3]");
    return true;
  }
  if (!s.empty() && s[0] == '@') {
    size_t colon = s.find(':');
    // For "@G:Light" the colon is at 2, so the letter is the one character between and the type is
    // what follows. Without a colon the type is empty and the reference names the object itself.
    std::string letter = s.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
    if (letter.size() != 1 || !map.legend.count(letter[0]))
      return fail(t.line, t.column, "expected @X naming a letter of this legend");
    std::string type = colon == std::string::npos ? "" : s.substr(colon + 1);
    if (!type.empty() && !registry.find(type))
      return fail(t.line, t.column + static_cast<int>(colon) + 1,
                  "expected a registered component type after ':'");
    letterRefs_.push_back({letter[0], type, t.line, t.column});
    // A placeholder holding the index into letterRefs_; the leading control character sets it
    // apart from ordinary text until resolveLetters replaces it.
    out = "\x01@" + std::to_string(letterRefs_.size() - 1);
    return true;
  }
  out = s;
  return true;
}

bool MapBuild::hasType(const std::vector<PlacedComponent>& comps, const std::string& type) {
  for (const PlacedComponent& c : comps)
    if (c.type == type) return true;
  return false;
}

// Keys without a dot are only checked against the known names here; text and number read them
// later. `top` is the entry's place among the top-level objects.
bool MapBuild::fieldArgs(const LevelMapLegend& e, std::vector<PlacedComponent>* comps,
                         Json* overrides, size_t top) {
  for (const auto& a : e.args) {
    if (a.key.empty()) continue;
    size_t dot = a.key.find('.');
    if (dot == std::string::npos) {
      static const std::set<std::string> known = {"name",     "color", "height", "size",   "yaw",
                                                  "template", "guard", "siren",  "active", "model"};
      if (!known.count(a.key))
        return fail(e.line, a.column,
                    "expected Type.field=value or one of name, color, height, size, yaw, "
                    "template, active");
      continue;
    }
    std::string below, typeField = a.key;
    size_t colon = a.key.find(':');
    // Only a colon before the dot marks a path: "Lid:Light.intensity" splits into "Lid", "Light"
    // and "intensity". The dot is then searched again, since its position has moved.
    if (colon != std::string::npos && colon < dot) {
      below = a.key.substr(0, colon);
      typeField = a.key.substr(colon + 1);
      dot = typeField.find('.');
      if (!overrides)
        return fail(e.line, a.column, "expected Type.field (a path below applies to templates)");
    }
    std::string type = typeField.substr(0, dot), field = typeField.substr(dot + 1);
    const engine::TypeInfo* info = registry.find(type);
    if (!info)
      return fail(e.line, a.column, "expected a registered component type, not \"" + type + "\"");
    if (!info->findField(field))
      return fail(e.line,
                  a.column + static_cast<int>(typeField.size() - field.size()) +
                      static_cast<int>(below.empty() ? 0 : below.size() + 1),
                  "expected a field of " + type + ", not \"" + field + "\"");
    // Scene references are recorded rather than stored as values. For a locked door with 4
    // top-level objects before it, the overlay is 4 and `top` is 5; a type the door lacks is aimed
    // at 4.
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
      sceneRefs_.push_back(ref);
      continue;
    }
    Json v;
    if (!value(a.value, v)) return false;
    // The entry's own components take precedence; a type they lack goes to the template's
    // overrides, where an empty path is the key for a field given without one.
    if (overrides && (!comps || !hasType(*comps, type))) {
      (*overrides)[below][type][field] = v;
      continue;
    }
    bool placed = false;
    if (comps)
      for (PlacedComponent& c : *comps)
        if (c.type == type) {
          // No break follows, so every component of that type gets the value.
          c.fields[field] = v;
          placed = true;
        }
    if (!placed) {
      std::string have;
      if (comps)
        for (const PlacedComponent& c : *comps) have += (have.empty() ? "" : ", ") + c.type;
      return fail(e.line, a.column, "expected a component of this entry (" + have + ")");
    }
  }
  return true;
}

std::string MapBuild::text(const LevelMapLegend& e, const char* key,
                           const std::string& fallback) const {
  const engine::LevelMapArg* a = e.named(key);
  return a ? a->value.text : fallback;
}

float MapBuild::number(const LevelMapLegend& e, const char* key, float fallback) const {
  const engine::LevelMapArg* a = e.named(key);
  return a ? std::stof(a->value.text) : fallback;
}

bool MapBuild::needTemplate(const LevelMapLegend& e, const std::string& name, int column) {
  if (!templates)
    return fail(e.line, column, "expected templates to be available for \"" + name + "\"");
  if (!templates->exists(name))
    return fail(e.line, column, "expected an existing template; there is no \"" + name + "\"");
  return true;
}

// Later cells with the same letter leave the first id in place, so "@X" means the first one
// marked.
void MapBuild::markFirst(char letter, int id) {
  if (!firstOf_.count(letter)) firstOf_[letter] = id;
}

// Walks arrays and objects down to their strings and swaps each placeholder for an object
// reference. firstOf_ must already hold the letter, which document checks beforehand.
bool MapBuild::resolveLetters(Json& j) const {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() > 2 && s[0] == '\x01' && s[1] == '@') {
      const LetterRef& ref = letterRefs_[std::stoul(s.substr(2))];
      j = objectRef(firstOf_.at(ref.letter), ref.type);
    }
    return true;
  }
  if (j.is_array() || j.is_object())
    for (auto& v : j)
      if (!resolveLetters(v)) return false;
  return true;
}

// Every legend letter must have been marked by now, whether or not anything refers to it. Ids are
// written as index + 1, matching what add returned.
bool MapBuild::document(Json& doc) {
  for (const auto& [c, e] : map.legend)
    if (!firstOf_.count(c))
      return fail(e.line, e.column, std::string("expected '") + c + "' to appear in the grid");
  const std::string renderer = typeName<engine::MeshRenderer>();
  Json objects = Json::array();
  for (size_t i = 0; i < objects_.size(); ++i)
    objects.push_back(objects_[i].document(static_cast<int>(i) + 1, parents_[i], renderer));
  if (!resolveLetters(objects)) return false;
  doc = {{"objects", std::move(objects)}};
  return true;
}

}  // namespace heist
