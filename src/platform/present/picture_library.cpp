/*
 * Rasterises pictures described in JSON into bitmaps on the CPU and keeps them by name.
 * loadFolder() parses the files and hands each to loadDocument(), which checks a picture's header,
 * then reads and paints its shapes one at a time, later ones over earlier ones. Shapes are drawn
 * from signed distances, negative inside, which give both the smooth edges and the outlines.
 * Errors pass upwards as text, each level adding where it happened, and loading stops at the first
 * one. Pictures stored before an error stay in the library.
 */
#include "platform/present/picture_library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// In picture pixels, with y growing downwards.
struct P {
  float x, y;
};

// Hex pairs are scaled to 0..1, so "#ff8000" gives 1, 0.502, 0 and alpha 1; array numbers are
// taken as they are. `out` is left alone on failure.
bool readColor(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
    // Every digit is checked before `hex` runs, because std::stoi throws on text that is not a
    // number.
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

bool readPoint(const Json& j, P& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

// Projects p onto the line through a and b and clamps to the segment: from (0, 0) to (10, 0), the
// point (13, 4) has t = 1.3, clamped to 1, and so distance 5. A segment of no length measures to
// a.
float segDist(P p, P a, P b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
  float ex = p.x - (a.x + dx * t), ey = p.y - (a.y + dy * t);
  return std::sqrt(ex * ex + ey * ey);
}

// Signed distance to a closed polygon: negative inside (even-odd rule).
float polyDist(P p, const std::vector<P>& pts) {
  float d = 1e9f;
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    d = std::min(d, segDist(p, pts[j], pts[i]));
    // Counts the edges crossed by a ray going right from p. The uneven comparison counts a shared
    // corner once and skips level edges, so the division never meets a zero height.
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

// The fields are shared between kinds: x and y are a rectangle's top left corner but a circle's or
// ring's centre, `radius` rounds a rectangle's corners, and `width` is the thickness of a ring or
// line.
struct Shape {
  enum Kind { Rect, Circle, Ring, Polygon, Line } kind = Rect;
  float x = 0, y = 0, w = 0, h = 0, radius = 0, width = 1;
  P from{}, to{};
  std::vector<P> points;
  Color fill = Color::clear();
  bool hasFill = true;
  // A second fill colour: the fill runs from `fill` at the shape's top to `fill2` at its foot.
  bool gradient = false;
  Color fill2 = Color::clear();
  float top = 0, foot = 1;
  Color outline = Color::clear();
  float outlineWidth = 0;

  float distance(P p) const {
    switch (kind) {
      case Rect: {
        float cx = x + w / 2, cy = y + h / 2;
        // A radius above half the shorter side would turn the inner box inside out, so it is
        // capped there.
        float r = std::min(radius, std::min(w, h) / 2);
        // Distance to a box shrunk by r, less r. For a 10 x 10 rectangle at the origin with radius
        // 2, the point (10, 5) has qx = 2 and qy = -3, giving 2 + 0 - 2 = 0: on the edge. The
        // centre gives 0 - 3 - 2 = -5.
        float qx = std::fabs(p.x - cx) - (w / 2 - r), qy = std::fabs(p.y - cy) - (h / 2 - r);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
      }
      case Circle:
        return std::hypot(p.x - x, p.y - y) - radius;
      case Ring:
        // `radius` runs along the middle of the band: radius 20 and width 4 cover 18 to 22.
        return std::fabs(std::hypot(p.x - x, p.y - y) - radius) - width / 2;
      case Polygon:
        return polyDist(p, points);
      case Line:
        // Measuring to the segment gives the line round ends, each reaching half the width past
        // its point.
        return segDist(p, from, to) - width / 2;
    }
    return 1e9f;
  }
};

// Lays `c` over the pixel with straight, not premultiplied, alpha, hence the division by the
// resulting alpha. Half-transparent white on an empty pixel gives a colour of 0.5 / 0.5 = 1,
// stored as 255, with alpha 128.
void blend(std::uint8_t* px, Color c, float coverage) {
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  float da = px[3] / 255.0f;
  float oa = a + da * (1 - a);
  auto mix = [&](int i, float src) {
    float dst = px[i] / 255.0f;
    float v = oa > 0 ? (src * a + dst * da * (1 - a)) / oa : 0;
    px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  mix(0, c.r);
  mix(1, c.g);
  mix(2, c.b);
  px[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

void paint(Bitmap& img, const Shape& s) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Sampled at the pixel's centre, so a straight edge on whole pixels comes out sharp.
      float d = s.distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      std::uint8_t* px = img.at(x, y);
      if (s.hasFill) {
        Color c = s.fill;
        if (s.gradient) {
          // The span is at least 1 so that a level line, whose top and foot are equal, does not
          // divide by zero. With top 10 and foot 30, row 19 gives 9.5 / 20 = 0.475.
          const float t = std::clamp(
              (static_cast<float>(y) + 0.5f - s.top) / std::max(s.foot - s.top, 1.0f), 0.0f, 1.0f);
          c = {s.fill.r + (s.fill2.r - s.fill.r) * t, s.fill.g + (s.fill2.g - s.fill.g) * t,
               s.fill.b + (s.fill2.b - s.fill.b) * t, s.fill.a + (s.fill2.a - s.fill.a) * t};
        }
        // Coverage falls from 1 to 0 across one pixel: half a pixel inside is full, an edge
        // through the centre gives 0.5.
        blend(px, c, std::clamp(0.5f - d, 0.0f, 1.0f));
      }
      if (s.outlineWidth > 0) {
        // The band lies inside the shape, from d = -outlineWidth to 0, so an outline never
        // enlarges it. With width 2, d = -1 is the band's middle, and d = 0 and d = -2 are its
        // edges. A ring gets one along both its rims.
        float od = std::fabs(d + s.outlineWidth / 2) - s.outlineWidth / 2;
        blend(px, s.outline, std::clamp(0.5f - od, 0.0f, 1.0f));
      }
    }
}

// Expects a fresh Shape, since optional keys that are absent leave its defaults in place. The
// error names only the key; the caller adds the picture and the shape's index.
bool readShape(const Json& j, Shape& s, std::string& error) {
  if (!j.is_object() || !j.contains("shape") || !j["shape"].is_string()) {
    error = "expected an object with a \"shape\" name";
    return false;
  }
  std::string kind = j["shape"].get<std::string>();
  auto number = [&](const char* key, float& out, bool required) {
    if (!j.contains(key)) {
      if (required) error = std::string("\"") + key + "\": missing, expected a number";
      return !required;
    }
    if (!j[key].is_number()) {
      error = std::string("\"") + key + "\": expected a number";
      return false;
    }
    out = j[key].get<float>();
    return true;
  };
  auto point = [&](const char* key, P& out) {
    if (!j.contains(key) || !readPoint(j[key], out)) {
      error = std::string("\"") + key + "\": expected [x, y]";
      return false;
    }
    return true;
  };
  if (kind == "rect") {
    s.kind = Shape::Rect;
    // The constant operator[] must not be used with a missing key, so contains() is asked first
    // here and in the helpers.
    const Json* r = j.contains("rect") ? &j["rect"] : nullptr;
    if (!r || !r->is_array() || r->size() != 4 ||
        !std::all_of(r->begin(), r->end(), [](const Json& v) { return v.is_number(); })) {
      error = "\"rect\": expected [x, y, w, h]";
      return false;
    }
    s.x = (*r)[0].get<float>(), s.y = (*r)[1].get<float>();
    s.w = (*r)[2].get<float>(), s.h = (*r)[3].get<float>();
    if (!number("radius", s.radius, false)) return false;
  } else if (kind == "circle" || kind == "ring") {
    s.kind = kind == "circle" ? Shape::Circle : Shape::Ring;
    P c{};
    if (!point("center", c) || !number("radius", s.radius, true)) return false;
    s.x = c.x, s.y = c.y;
    if (s.kind == Shape::Ring && !number("width", s.width, true)) return false;
  } else if (kind == "star") {
    s.kind = Shape::Polygon;
    P c{};
    float r = 0, inner = 0.45f, n = 5;
    if (!point("center", c) || !number("radius", r, true) || !number("inner", inner, false) ||
        !number("points", n, false))
      return false;
    // Any fraction is dropped and the count kept within 3 to 32.
    int count = std::clamp(static_cast<int>(n), 3, 32);
    for (int i = 0; i < count * 2; ++i) {
      // Starts at -90 degrees, which is straight up with y downwards, and alternates outer and
      // inner corners. Five points make ten corners 36 degrees apart; radius 20 with the default
      // inner ratio puts the inner ones at 9.
      float a = kPi * static_cast<float>(i) / static_cast<float>(count) - kPi / 2;
      float rr = i % 2 ? r * inner : r;
      s.points.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
    }
  } else if (kind == "polygon") {
    s.kind = Shape::Polygon;
    if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3) {
      error = "\"points\": expected at least three [x, y] points";
      return false;
    }
    for (size_t i = 0; i < j["points"].size(); ++i) {
      P p{};
      if (!readPoint(j["points"][i], p)) {
        error = "\"points\"[" + std::to_string(i) + "]: expected [x, y]";
        return false;
      }
      s.points.push_back(p);
    }
  } else if (kind == "line") {
    s.kind = Shape::Line;
    if (!point("from", s.from) || !point("to", s.to) || !number("width", s.width, true))
      return false;
  } else {
    error = "\"shape\": expected rect, circle, ring, star, polygon or line, got \"" + kind + "\"";
    return false;
  }
  // Without "fill" only the outline, if there is one, is painted.
  s.hasFill = j.contains("fill");
  if (s.hasFill && !readColor(j["fill"], s.fill)) {
    error = "\"fill\": expected a colour [r, g, b(, a)] or \"#rrggbb(aa)\"";
    return false;
  }
  if (j.contains("fill2")) {
    if (!s.hasFill || !readColor(j["fill2"], s.fill2)) {
      error = "\"fill2\": expected a colour beside \"fill\"";
      return false;
    }
    s.gradient = true;
    // Uses the geometry read above, so it has to come after it. Rings and lines ignore their
    // thickness here; paint() clamps whatever lies beyond the ends.
    switch (s.kind) {
      case Shape::Rect:
        s.top = s.y, s.foot = s.y + s.h;
        break;
      case Shape::Circle:
      case Shape::Ring:
        s.top = s.y - s.radius, s.foot = s.y + s.radius;
        break;
      case Shape::Polygon:
        // Starts inverted so that the first point sets both limits.
        s.top = 1e9f, s.foot = -1e9f;
        for (const P& p : s.points) s.top = std::min(s.top, p.y), s.foot = std::max(s.foot, p.y);
        break;
      case Shape::Line:
        s.top = std::min(s.from.y, s.to.y), s.foot = std::max(s.from.y, s.to.y);
        break;
    }
  }
  if (j.contains("outline")) {
    if (!readColor(j["outline"], s.outline)) {
      error = "\"outline\": expected a colour";
      return false;
    }
    // The default when "outlineWidth" is absent; a value of 0 or less turns the outline off in
    // paint().
    s.outlineWidth = 2;
    if (!number("outlineWidth", s.outlineWidth, false)) return false;
  }
  return true;
}

}  // namespace

bool PictureLibrary::loadDocument(const Json& doc, const std::string& source, std::string& error) {
  if (!doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_object()) {
    error = source + ": expected an object with \"pictures\"";
    return false;
  }
  for (auto& [name, def] : doc["pictures"].items()) {
    std::string where = source + ": pictures." + name;
    if (!def.is_object() || !def.contains("size") || !def["size"].is_array() ||
        def["size"].size() != 2 || !def["size"][0].is_number_integer() ||
        !def["size"][1].is_number_integer()) {
      error = where + ".size: expected [width, height] in whole pixels";
      return false;
    }
    int w = def["size"][0].get<int>(), h = def["size"][1].get<int>();
    if (w < 1 || h < 1 || w > 1024 || h > 1024) {
      error = where + ".size: expected 1 to 1024 pixels a side";
      return false;
    }
    if (!def.contains("shapes") || !def["shapes"].is_array()) {
      error = where + ".shapes: expected a list of shapes";
      return false;
    }
    int border = 0;
    if (def.contains("border")) {
      // Twice the border must fit the shorter side, so opposite borders cannot overlap: a 48 x 32
      // picture allows up to 16.
      if (!def["border"].is_number_integer() || def["border"].get<int>() < 0 ||
          def["border"].get<int>() * 2 > std::min(w, h)) {
        error = where + ".border: expected whole pixels, at most half the picture's side";
        return false;
      }
      border = def["border"].get<int>();
    }
    Bitmap img(w, h);
    for (size_t i = 0; i < def["shapes"].size(); ++i) {
      Shape s;
      std::string why;
      if (!readShape(def["shapes"][i], s, why)) {
        error = where + ".shapes[" + std::to_string(i) + "]: " + why;
        return false;
      }
      paint(img, s);
    }
    // Stored only once all its shapes are painted, so a failing picture leaves no half-drawn
    // entry. A repeated name replaces the earlier picture and its border together.
    pictures_[name] = std::move(img);
    borders_[name] = border;
  }
  return true;
}

bool PictureLibrary::loadFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With `ec`, a folder that cannot be opened yields no entries instead of throwing, and the check
  // below reports it.
  for (auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) {
    error = "cannot read the picture folder " + folder.string() + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting makes the same file win each time when two define the
  // same name.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f);
    // With exceptions off, bad input comes back as a discarded value, which is tested next.
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
      error = f.string() + ": not valid JSON";
      return false;
    }
    if (!loadDocument(doc, f.string(), error)) return false;
  }
  return true;
}

// An unknown name gives 0, just like a picture without a border; find() tells them apart.
int PictureLibrary::border(std::string_view name) const {
  auto it = borders_.find(name);
  return it == borders_.end() ? 0 : it->second;
}

// The result points at the library's own bitmap, so it must not outlive the library, and loading
// the same name again changes what it shows.
const Bitmap* PictureLibrary::find(std::string_view name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace engine
