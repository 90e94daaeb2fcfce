/*
 * Gives a map its night look by changing the sun's light fields and by listing extra objects: one
 * with the render settings, a lamp for each large enough room, and lamps at the start and exit.
 * Rooms are not stored in the map, so nightObjects finds them by flooding outward from each
 * unvisited room cell. The MapBuild is only read; the caller receives the list and has to add the
 * objects itself.
 */
#include "maps/night_stage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace heist {

using engine::Json;
using engine::LevelMap;
using engine::Vec3;

namespace {

// A cell a room is made of: floor and whatever stands on it, not walls, windows, doorways,
// locked doors or the ground outside.
bool roomCell(const LevelMap& m, int r, int c) {
  char ch = m.at(r, c);
  if (ch == '#' || ch == 'W' || ch == ' ' || ch == ',' || ch == '=' || ch == '_') return false;
  // A character without a legend entry, such as '.' or 'S', counts as room floor, and so do props,
  // guards and zones. Only a locked door divides, so the rooms on its two sides get separate
  // lamps.
  auto it = m.legend.find(ch);
  return it == m.legend.end() || it->second.kind != engine::LevelMapKind::Lock;
}

// The bulb and its light take the same colour string, so the sphere matches the glow it casts.
PlacedObject lamp(const MapBuild& b, const char* name, Vec3 position, float range, float intensity,
                  const char* color) {
  PlacedObject o;
  o.name = name;
  o.position = position;
  o.scale = Vec3(0.28f, 0.28f, 0.28f);
  o.components.push_back(b.component<engine::MeshRenderer>(
      {{"mesh", "Sphere"}, {"color", color}, {"emissive", true}}));
  o.components.push_back(b.component<engine::Light>(
      {{"type", "Point"}, {"color", color}, {"intensity", intensity}, {"range", range}}));
  return o;
}

constexpr const char* kRoomLamp = "#ffd08a";
constexpr const char* kStreetLamp = "#ffe2a8";

}  // namespace

// Overwrites two keys only; the light's other fields stay as the caller set them.
void dressSunForNight(PlacedComponent& sunLight) {
  sunLight.fields["color"] = "#8ea6d8";
  sunLight.fields["intensity"] = 0.32;
}

std::vector<PlacedObject> nightObjects(const MapBuild& b) {
  const LevelMap& m = b.map;
  const int H = m.height(), W = m.width();
  const float cs = m.cellSize;
  auto cx = [&](int c) { return static_cast<float>(c) * cs; };
  // Row 0 is the far end of the map: with 10 rows of 2 m it lies at z 18, and row 9 at z 0.
  auto cz = [&](int r) { return static_cast<float>(H - 1 - r) * cs; };
  std::vector<PlacedObject> out;
  PlacedObject night;
  night.name = "Night";
  night.components.push_back(b.component<engine::RenderSettings>({{"ambientLight", "#0d1120"},
                                                                  {"fog", true},
                                                                  {"fogColor", "#0a0e1c"},
                                                                  {"fogMode", "ExponentialSquared"},
                                                                  {"fogDensity", 0.05},
                                                                  {"sky", true},
                                                                  {"skyTopColor", "#04061a"},
                                                                  {"skyHorizonColor", "#141c38"}}));
  out.push_back(std::move(night));

  // Rooms: cells joined side by side; a lamp under the ceiling near each one's middle.
  std::vector<int> room(static_cast<size_t>(W * H), -1);
  // Cells wait here as r * W + c; with W 10, cell (2, 3) is 23, and 23 / 10 and 23 % 10 give it
  // back.
  std::vector<int> stack;
  int rooms = 0;
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      if (room[static_cast<size_t>(r * W + c)] >= 0 || !roomCell(m, r, c)) continue;
      std::vector<std::pair<int, int>> cells;
      stack.assign(1, r * W + c);
      // A cell is numbered when it is pushed, not when it is popped, so no cell enters the stack
      // twice.
      room[static_cast<size_t>(r * W + c)] = rooms;
      while (!stack.empty()) {
        int at = stack.back();
        stack.pop_back();
        int rr = at / W, cc = at % W;
        cells.emplace_back(rr, cc);
        // Only the four sides join cells; two rooms touching at a corner stay apart.
        const int next[4][2] = {{rr - 1, cc}, {rr + 1, cc}, {rr, cc - 1}, {rr, cc + 1}};
        for (const auto& n : next) {
          if (n[0] < 0 || n[1] < 0 || n[0] >= H || n[1] >= W) continue;
          size_t i = static_cast<size_t>(n[0] * W + n[1]);
          if (room[i] >= 0 || !roomCell(m, n[0], n[1])) continue;
          room[i] = rooms;
          stack.push_back(n[0] * W + n[1]);
        }
      }
      ++rooms;
      // Too small for a lamp, but its cells keep their number, so the scan does not flood them
      // again.
      if (cells.size() < 4) continue;
      float mr = 0, mc = 0;
      int r0 = H, r1 = 0, c0 = W, c1 = 0;
      for (auto [rr, cc] : cells) {
        mr += static_cast<float>(rr);
        mc += static_cast<float>(cc);
        r0 = std::min(r0, rr), r1 = std::max(r1, rr), c0 = std::min(c0, cc), c1 = std::max(c1, cc);
      }
      mr /= static_cast<float>(cells.size());
      mc /= static_cast<float>(cells.size());
      // The mean position can fall between cells or, in a bent room, outside it, so the lamp takes
      // the room's own cell nearest to it. For cells (0,0), (1,0), (2,0), (3,0), (3,1), (3,2) the
      // mean is (2, 0.5) and the choice is (2,0). Inside the comparison b is a cell and hides the
      // MapBuild.
      auto best = *std::min_element(cells.begin(), cells.end(), [&](auto a, auto b) {
        float da = (a.first - mr) * (a.first - mr) + (a.second - mc) * (a.second - mc);
        float db = (b.first - mr) * (b.first - mr) + (b.second - mc) * (b.second - mc);
        return da < db;
      });
      // A small pool of light under the lamp, narrower than the room: its walls and corners
      // stay in the dark, so a room at night reads as night.
      float extent = static_cast<float>(std::max(r1 - r0, c1 - c0) + 1) * cs;
      // The extent is the longer side of the room's bounds: rows 2 to 5 are 4 cells, 8 m at a cell
      // size of 2, giving 6.4. Extents below 6.25 m get 5 and those above 10 m get 8.
      float range = std::clamp(extent * 0.8f, 5.0f, 8.0f);
      out.push_back(
          lamp(b, "Room lamp",
               Vec3(cx(best.second), m.floorHeight(best.first, best.second) + m.wallHeight - 0.35f,
                    cz(best.first)),
               range, 1.5f, kRoomLamp));
    }

  // The start and the exit: a lamp on a post beside them (indoors, under the ceiling).
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      char ch = m.at(r, c);
      if (ch != 'S' && ch != 'E') continue;
      // Shifted by 0.35 of a cell along +X and +Z, so the lamp stays within the cell but not on
      // the marker itself.
      const float x = cx(c) + 0.35f * cs, z = cz(r) + 0.35f * cs, y0 = m.floorHeight(r, c);
      const float top = m.outdoor ? 3.2f : m.wallHeight - 0.35f;
      if (m.outdoor) {
        PlacedObject post;
        post.name = "Lamp post";
        // The post is placed by its middle: with top 3.2 it is centred 1.6 above the floor, and
        // the lamp sits at 3.2.
        post.position = Vec3(x, y0 + top / 2, z);
        post.scale = Vec3(0.09f, top / 2, 0.09f);
        post.surface = "Metal";
        post.components.push_back(
            b.component<engine::MeshRenderer>({{"mesh", "Cylinder"}, {"color", "#2a2d33"}}));
        out.push_back(std::move(post));
      }
      out.push_back(lamp(b, ch == 'E' ? "Exit lamp" : "Start lamp", Vec3(x, y0 + top, z),
                         ch == 'E' ? 9.0f : 7.0f, 2.4f, kStreetLamp));
    }
  return out;
}

}  // namespace heist
