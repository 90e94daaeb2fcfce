#include "maps/roof_stage.h"

#include <algorithm>
#include <vector>

#include "guards/shelter.h"
#include "maps/geometry_stage.h"

namespace heist {

using engine::LevelMap;
using engine::Vec3;

namespace {

constexpr const char* kRoofColor = "#6e4a3e";  // under the tiles' own grey
constexpr float kRoofThickness = 0.25f;

// What a walk from outside cannot pass: walls, windows, doorways and locked doors.
bool barrier(const LevelMap& m, int r, int c) {
  const char ch = m.at(r, c);
  if (wallish(ch) || ch == ' ' || ch == '_') return true;
  auto it = m.legend.find(ch);
  return it != m.legend.end() && it->second.kind == engine::LevelMapKind::Lock;
}

// The cells reached from the garden and the road without passing a barrier.
std::vector<char> outside(const LevelMap& m) {
  const int H = m.height(), W = m.width();
  std::vector<char> out(static_cast<size_t>(H * W), 0);
  std::vector<int> todo;
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c)
      if (m.at(r, c) == ',' || m.at(r, c) == '=') {
        out[static_cast<size_t>(r * W + c)] = 1;
        todo.push_back(r * W + c);
      }
  while (!todo.empty()) {
    const int at = todo.back();
    todo.pop_back();
    const int r = at / W, c = at % W;
    const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
    for (int k = 0; k < 4; ++k) {
      const int nr = r + dr[k], nc = c + dc[k];
      if (nr < 0 || nc < 0 || nr >= H || nc >= W || barrier(m, nr, nc)) continue;
      char& seen = out[static_cast<size_t>(nr * W + nc)];
      if (!seen) {
        seen = 1;
        todo.push_back(nr * W + nc);
      }
    }
  }
  return out;
}

// Under a roof: a room's cell, or a wall, window or door touching one (corners included).
std::vector<char> roofed(const LevelMap& m) {
  const int H = m.height(), W = m.width();
  const std::vector<char> out = outside(m);
  auto room = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < H && c < W && !barrier(m, r, c) &&
           !out[static_cast<size_t>(r * W + c)];
  };
  std::vector<char> roof(static_cast<size_t>(H * W), 0);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      bool covered = room(r, c);
      if (!covered && barrier(m, r, c) && m.at(r, c) != ' ')
        for (int dr = -1; dr <= 1 && !covered; ++dr)
          for (int dc = -1; dc <= 1 && !covered; ++dc) covered = room(r + dr, c + dc);
      roof[static_cast<size_t>(r * W + c)] = covered;
    }
  return roof;
}

}  // namespace

void buildRoofs(MapBuild& b) {
  const LevelMap& m = b.map;
  const int H = m.height(), W = m.width();
  const float cs = m.cellSize, wh = m.wallHeight;
  // One slab per run of roofed cells in a row, resting on the walls' tops.
  const std::vector<char> roof = roofed(m);
  if (std::find(roof.begin(), roof.end(), 1) == roof.end()) return;
  PlacedObject roofs;
  roofs.name = "Roofs";
  const int top = b.add(std::move(roofs), m.gridLine, 1);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W;) {
      if (!roof[static_cast<size_t>(r * W + c)]) {
        ++c;
        continue;
      }
      int c1 = c;
      while (c1 + 1 < W && roof[static_cast<size_t>(r * W + c1 + 1)]) ++c1;
      const float n = static_cast<float>(c1 - c + 1);
      PlacedObject slab =
          boxObject(b, "Roof", Vec3((b.cx(c) + b.cx(c1)) / 2, wh + kRoofThickness / 2, b.cz(r)),
                    Vec3(n * cs, kRoofThickness, cs), kRoofColor, false);
      slab.surface = "Tiles";
      slab.layer = kGeometryLayer;
      // Out of the sun beneath it, as the guards judge the light on the player.
      slab.components.push_back(b.component<Shelter>());
      b.add(std::move(slab), m.gridLine + r, c + 1, top);
      c = c1 + 1;
    }
}

}  // namespace heist
