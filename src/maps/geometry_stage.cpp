#include "maps/geometry_stage.h"

#include <algorithm>

#include "guards/glass.h"
#include "maps/night_stage.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace heist {

using engine::Json;
using engine::Vec3;

namespace {

constexpr const char* kIndoorFloor = "#b08e6a";  // under the wood's own brown
constexpr const char* kGardenFloor = "#5c8a46";  // under the grass's own green
constexpr const char* kRoadFloor = "#8a8c90";    // under the road's own grey
constexpr const char* kWallColor = "#d9d2c3";
constexpr const char* kGardenWallColor = "#d8c8b8";  // under the brick's own red
constexpr const char* kSurroundColor = "#5d8046";    // the land round the plot, in shade
constexpr float kSurroundMargin = 80;                // metres of it on every side

// Walls, floors, sills and lintels: on the geometry layer, with their surface picture.
PlacedObject structure(PlacedObject o, const char* surface, bool foot = false) {
  o.layer = kGeometryLayer;
  o.surface = surface;
  o.groundShade = foot;
  return o;
}

// The ground of a cell: garden, road, or a floor in the colour of its house.
struct Ground {
  const char* name;
  std::string color;
  const char* surface;
  bool operator==(const Ground&) const = default;
};

Ground groundOf(const engine::LevelMap& map, int r, int c) {
  const Ground garden{"Ground", kGardenFloor, "Grass"}, road{"Road", kRoadFloor, "Road"};
  const char ch = map.at(r, c);
  if (ch == ',') return garden;
  if (ch == '=') return road;
  const int h = map.houseAt(r, c);
  if (h >= 0 && !map.houses[h].floorColor.empty())
    return {"Floor", map.houses[h].floorColor, "Wood"};
  // Out of doors the start, the exit and the legend's things stand on the ground around
  // them: the road or the lawn they touch. One that touches a room's floor (a door in an
  // outer wall, a thing just inside) keeps the floor.
  if (h < 0 && ch != '.') {
    const char around[] = {map.at(r, c - 1), map.at(r, c + 1), map.at(r - 1, c), map.at(r + 1, c)};
    for (char n : around)
      if (n == '=') return road;
    const bool byRoom = std::find(std::begin(around), std::end(around), '.') != std::end(around);
    for (char n : around)
      if (n == ',' && !byRoom) return garden;
  }
  return {"Floor", kIndoorFloor, "Wood"};
}

std::string wallOf(const engine::LevelMap& map, int r, int c, const char* fallback) {
  if (int h = map.houseAt(r, c); h >= 0 && !map.houses[h].wallColor.empty())
    return map.houses[h].wallColor;
  return fallback;
}

const char* wallSurface(const engine::LevelMap& map) {
  return map.outdoor ? "Brick" : "Wallpaper";
}

void window(MapBuild& b, int r, int c, int geo, const char* wallColor) {
  const engine::LevelMap& map = b.map;
  const float cs = map.cellSize, wh = map.wallHeight;
  bool h = b.horizontal(r, c);
  int line = map.gridLine + r;
  auto size = [&](float along, float y, float across) {
    return h ? Vec3(along, y, across) : Vec3(across, y, along);
  };
  // A house's windows go by its name ("Blue house window"), so a script can name one.
  const int house = map.houseAt(r, c);
  PlacedObject win;
  win.name = house >= 0 ? map.houses[static_cast<size_t>(house)].name + " window" : "Window";
  win.position = Vec3(b.cx(c), 0, b.cz(r));
  const int winId = b.add(std::move(win), line, c + 1, geo);
  const std::string wall = wallOf(map, r, c, wallColor);
  b.add(
      structure(boxObject(b, "Sill", Vec3(0, 0.45f, 0), size(cs, 0.9f, cs), wall), "Plaster", true),
      line, c + 1, winId);
  float top = std::min(2.1f, wh);
  if (wh > top)
    b.add(
        structure(boxObject(b, "Lintel", Vec3(0, (top + wh) / 2, 0), size(cs, wh - top, cs), wall),
                  "Plaster"),
        line, c + 1, winId);
  PlacedObject broken = boxObject(b, "Broken glass", Vec3(0, 0.92f, 0),
                                  size(cs * 0.9f, 0.03f, 0.4f), "#cfe8f0c0", false);
  broken.active = false;
  // The shattered pane rings as it appears.
  PlacedComponent ring =
      b.component<engine::AudioSource>({{"clip", "glass"}, {"playOnAwake", true}});
  if (!ring.type.empty()) broken.components.push_back(std::move(ring));
  const int brokenId = b.add(std::move(broken), line, c + 1, winId);
  // A painted frame round the pane, a mullion and a transom dividing it into four lights;
  // they stay when the glass is broken.
  const float opening = top - 0.9f;
  const std::string frameColor = "#f0ece4";
  auto frame = [&](Vec3 position, Vec3 scale) {
    PlacedObject o = boxObject(b, "Window frame", position, scale, frameColor, false);
    o.surface = "Wood";
    b.add(std::move(o), line, c + 1, winId);
  };
  for (float side : {-1.0f, 1.0f}) {
    frame(h ? Vec3(side * (cs / 2 - 0.05f), 0.9f + opening / 2, 0)
            : Vec3(0, 0.9f + opening / 2, side * (cs / 2 - 0.05f)),
          size(0.1f, opening, 0.14f));
    frame(Vec3(0, side < 0 ? 0.95f : top - 0.05f, 0), size(cs - 0.2f, 0.1f, 0.14f));
  }
  frame(Vec3(0, 0.9f + opening / 2, 0), size(0.06f, opening, 0.1f));
  frame(Vec3(0, 0.9f + opening * 0.55f, 0), size(cs - 0.2f, 0.06f, 0.1f));
  PlacedObject pane =
      boxObject(b, "Glass", Vec3(0, (0.9f + top) / 2, 0), size(cs, top - 0.9f, 0.06f), "#b8e0f070");
  PlacedComponent glassPane = b.component<glass>({{"broken", MapBuild::objectRef(brokenId)}});
  if (!glassPane.type.empty()) pane.components.push_back(std::move(glassPane));
  b.add(std::move(pane), line, c + 1, winId);
}

}  // namespace

PlacedObject boxObject(const MapBuild& b, const std::string& name, Vec3 position, Vec3 scale,
                       const std::string& color, bool collider) {
  PlacedObject o;
  o.name = name;
  o.position = position;
  o.scale = scale;
  o.components.push_back(b.component<engine::MeshRenderer>({{"mesh", "Box"}, {"color", color}}));
  if (collider)
    o.components.push_back(b.component<engine::BoxCollider>({{"size", toJson(Vec3(1, 1, 1))}}));
  return o;
}

void buildGeometry(MapBuild& b) {
  const engine::LevelMap& map = b.map;
  const int H = map.height(), W = map.width();
  const float cs = map.cellSize, wh = map.wallHeight;
  int line = map.gridLine;
  PlacedObject geometry;
  geometry.name = "Geometry";
  const int geo = b.add(std::move(geometry), line, 1);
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
      b.add(structure(boxObject(b, "Wall", Vec3((b.cx(c) + b.cx(c1)) / 2, wh / 2, b.cz(r)),
                                Vec3(n * cs, wh, cs), wallOf(map, r, c, wallColor)),
                      wallSurface(map), true),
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
      const Ground ground = groundOf(map, r, c);
      int c1 = c;
      while (true) {
        char nx = map.at(r, c1 + 1);
        if (nx == '#' || nx == ' ' || nx == 'W' || groundOf(map, r, c1 + 1) != ground) break;
        ++c1;
      }
      float n = static_cast<float>(c1 - c + 1);
      b.add(structure(boxObject(b, ground.name, Vec3((b.cx(c) + b.cx(c1)) / 2, -0.1f, b.cz(r)),
                                Vec3(n * cs, 0.2f, cs), ground.color),
                      ground.surface),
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
      const bool garden = ch == ',';
      b.add(structure(boxObject(b, "Raised floor", Vec3((b.cx(c) + b.cx(c1)) / 2, h / 2, b.cz(r)),
                                Vec3(n * cs, h, cs), garden ? kGardenFloor : kIndoorFloor),
                      garden ? "Grass" : "Tiles"),
            line + r, c + 1, geo);
      c = c1 + 1;
    }
    for (int c = 0; c < W; ++c) {
      char ch = map.at(r, c);
      bool lock = map.legend.count(ch) && map.legend.at(ch).kind == engine::LevelMapKind::Lock;
      if ((ch == '_' || lock) && wh > kDoorHeight + 0.05f) {
        bool h = b.horizontal(r, c);
        float lh = wh - kDoorHeight;
        b.add(structure(boxObject(b, "Lintel", Vec3(b.cx(c), kDoorHeight + lh / 2, b.cz(r)),
                                  h ? Vec3(cs, lh, 0.3f * cs) : Vec3(0.3f * cs, lh, cs),
                                  wallOf(map, r, c, wallColor)),
                        "Plaster"),
              line + r, c + 1, geo);
      }
      if (ch == 'W') window(b, r, c, geo, wallColor);
    }
  }
  PlacedObject sun;
  sun.name = "Sun";
  sun.rotation = Vec3(50, 30, 0);
  PlacedComponent light =
      b.component<engine::Light>({{"type", "Directional"}, {"intensity", map.outdoor ? 1.0 : 0.7}});
  if (map.night) dressSunForNight(light);
  sun.components.push_back(std::move(light));
  b.add(std::move(sun), line, 1, geo);
  if (map.night)
    for (PlacedObject& o : nightObjects(b)) b.add(std::move(o), line, 1, geo);
  // Outdoors the land goes on past the plot: a wide lawn a little below every floor, seen
  // through gaps and beyond the walls (the getaway and the arrival view look out over it) in
  // place of the empty sky. It is only seen: nothing walks on it and the navigation ignores it.
  if (map.outdoor) {
    const float x = (b.cx(0) + b.cx(W - 1)) / 2, z = (b.cz(0) + b.cz(H - 1)) / 2;
    const float margin = kSurroundMargin * 2;
    b.add(structure(boxObject(b, "Surround", Vec3(x, -0.35f, z),
                              Vec3(static_cast<float>(W) * cs + margin, 0.2f,
                                   static_cast<float>(H) * cs + margin),
                              kSurroundColor, false),
                    "Grass"),
          line, 1, geo);
  }
}

void buildHouses(MapBuild& b) {
  const engine::LevelMap& map = b.map;
  for (const engine::LevelMapHouse& h : map.houses) {
    const float x = (b.cx(h.col) + b.cx(h.col + h.cols - 1)) / 2;
    const float z = (b.cz(h.row) + b.cz(h.row + h.rows - 1)) / 2;
    PlacedObject house;
    house.name = h.name;
    house.position = Vec3(x, 0, z);
    int id = b.add(std::move(house), h.line, h.column);
    if (h.arrivalRow >= 0) {
      PlacedObject arrival;
      arrival.name = "Arrival";
      arrival.position = Vec3(b.cx(h.arrivalCol) - x, map.floorHeight(h.arrivalRow, h.arrivalCol),
                              b.cz(h.arrivalRow) - z);
      b.add(std::move(arrival), h.firstRowLine + h.arrivalRow - h.row, h.arrivalCol - h.col + 1,
            id);
    }
  }
}

}  // namespace heist
