// Pictures (item icons, avatars, buttons, panels, the padlock, stars) drawn at start from
// definitions in assets/pictures/*.json, so no binary art is kept. A file is
//   { "pictures": { "NAME": { "size": [w, h], "border": b, "shapes": [ SHAPE, ... ] }, ... } }
// and a shape, in picture pixels from the top left, is one of
//   { "shape": "rect", "rect": [x, y, w, h], "radius": r }     rounded when r > 0
//   { "shape": "circle", "center": [x, y], "radius": r }
//   { "shape": "ring", "center": [x, y], "radius": r, "width": w }
//   { "shape": "star", "center": [x, y], "radius": r, "inner": 0.45, "points": 5 }
//   { "shape": "polygon", "points": [[x, y], ...] }
//   { "shape": "line", "from": [x, y], "to": [x, y], "width": w }
// each with "fill" (a colour) and optionally "fill2" (the fill then runs from "fill" at the
// shape's top to "fill2" at its foot), "outline" and "outlineWidth". Edges are
// anti-aliased; later shapes cover earlier ones.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/present/bitmap.h"

namespace engine {

class PictureLibrary {
 public:
  // Reads and draws every *.json file of a folder (sorted by name). False with a message
  // naming the file and the place on the first error; pictures read before it are kept.
  bool loadFolder(const std::filesystem::path& folder, std::string& error);
  bool loadDocument(const nlohmann::json& doc, const std::string& source, std::string& error);
  const Bitmap* find(std::string_view name) const;
  // Pixels at each edge of a picture that keep their size when it is drawn larger (its
  // rounded corners and frame): "border": N beside "size"; 0 when it stretches whole.
  int border(std::string_view name) const;
  size_t size() const { return pictures_.size(); }
  const std::map<std::string, Bitmap, std::less<>>& pictures() const { return pictures_; }

 private:
  std::map<std::string, Bitmap, std::less<>> pictures_;
  std::map<std::string, int, std::less<>> borders_;
};

}  // namespace engine
