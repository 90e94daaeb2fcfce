/*
 * Turns a saved game into JSON text and back. Encoding trusts its input, while decoding checks the
 * kind of each entry it reads and stops at the first bad one with a message naming it. The result
 * is gathered in a local game and handed over at the very end, so a failed decode leaves the
 * caller's game untouched. Entries it does not know are ignored.
 */
#include "platform/kits/saved_game.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/engine/json_text.h"

namespace engine::kits {

namespace {

using Json = nlohmann::json;
// The error message in decodeSavedGame spells this number out, so the two change together.
constexpr int kVersion = 1;

bool number(const Json& j, const char* key, float& out, std::string& error) {
  auto it = j.find(key);
  // Kept as a float: a number beyond a float's range would become infinite.
  if (it == j.end() || !jsonToFloat(*it, out)) {
    error = std::string("\"") + key + "\": expected a number";
    return false;
  }
  return true;
}

// The where prefix places the fault inside a list: for the third item without a path, the message
// reads "inventory"[2]."path": expected a text.
bool text(const Json& j, const char* key, std::string& out, std::string& error,
          const std::string& where) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) {
    error = where + "\"" + key + "\": expected a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::string encodeSavedGame(const SavedGame& g) {
  Json j;
  j["version"] = kVersion;
  j["scene"] = g.scene;
  j["position"] = {g.position.x, g.position.y, g.position.z};
  j["yaw"] = g.yaw;
  j["pitch"] = g.pitch;
  j["inventory"] = Json::array();
  for (const SavedItem& i : g.inventory)
    j["inventory"].push_back({{"path", i.path}, {"name", i.name}});
  j["removed"] = g.removed;
  // Left out when there are none, which decoding reads as an empty list. If a key occurs twice,
  // the last value is the one written.
  if (!g.keys.empty()) {
    j["keys"] = Json::object();
    for (const SavedKey& k : g.keys) j["keys"][k.key] = k.value;
  }
  return j.dump(2) + "\n";
}

bool decodeSavedGame(const std::string& source, SavedGame& out, std::string& error) {
  Json j;
  if (!parseJsonText(source, j, error)) return false;
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto v = j.find("version");
  int version = 0;
  // Only an exact match passes, so a file marked 2 is refused rather than half understood.
  if (v == j.end() || !jsonToInt(*v, version) || version != kVersion) {
    error = "\"version\": expected 1";
    return false;
  }
  SavedGame g;
  if (!text(j, "scene", g.scene, error, "")) return false;
  // Loading changes to this scene by name, so an empty name is refused here.
  if (g.scene.empty()) {
    error = "\"scene\": expected a scene name";
    return false;
  }
  auto p = j.find("position");
  // The size is tested before the elements are read; the order of the conditions keeps the
  // indexing within the list.
  if (p == j.end() || !p->is_array() || p->size() != 3 || !jsonToFloat((*p)[0], g.position.x) ||
      !jsonToFloat((*p)[1], g.position.y) || !jsonToFloat((*p)[2], g.position.z)) {
    error = "\"position\": expected [x, y, z]";
    return false;
  }
  if (!number(j, "yaw", g.yaw, error) || !number(j, "pitch", g.pitch, error)) return false;
  auto inv = j.find("inventory");
  if (inv == j.end() || !inv->is_array()) {
    error = "\"inventory\": expected a list";
    return false;
  }
  for (size_t i = 0; i < inv->size(); ++i) {
    const Json& e = (*inv)[i];
    std::string where = "\"inventory\"[" + std::to_string(i) + "].";
    if (!e.is_object()) {
      error = "\"inventory\"[" + std::to_string(i) + "]: expected an object";
      return false;
    }
    SavedItem item;
    if (!text(e, "path", item.path, error, where) || !text(e, "name", item.name, error, where))
      return false;
    g.inventory.push_back(std::move(item));
  }
  auto rem = j.find("removed");
  if (rem == j.end() || !rem->is_array()) {
    error = "\"removed\": expected a list";
    return false;
  }
  for (size_t i = 0; i < rem->size(); ++i) {
    if (!(*rem)[i].is_string()) {
      error = "\"removed\"[" + std::to_string(i) + "]: expected a text";
      return false;
    }
    g.removed.push_back((*rem)[i].get<std::string>());
  }
  // Written by later versions of the game only; a file without it has none.
  if (auto keys = j.find("keys"); keys != j.end()) {
    if (!keys->is_object()) {
      error = "\"keys\": expected an object of whole numbers";
      return false;
    }
    for (auto it = keys->begin(); it != keys->end(); ++it) {
      const Json& v = it.value();
      // The kind is tested first because get throws on a value such as a text. A number written as
      // 2.0 is refused as not whole, and 2147483648 as one above the largest 32-bit value.
      if (it.key().empty() || !v.is_number_integer() || v.get<std::int64_t>() < INT32_MIN ||
          v.get<std::int64_t>() > INT32_MAX) {
        error = "\"keys\".\"" + it.key() + "\": expected a 32-bit whole number";
        return false;
      }
      g.keys.push_back(SavedKey{it.key(), static_cast<int>(v.get<std::int64_t>())});
    }
  }
  out = std::move(g);
  return true;
}

}  // namespace engine::kits
