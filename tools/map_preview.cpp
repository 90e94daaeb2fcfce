// Renders a mission map seen from above: one square per cell in the colour of what stands
// there, and a legend strip below with a swatch per kind in the order listed in `kinds`.
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/data/level_map.h"

namespace {

struct Rgb {
  unsigned char r, g, b;
};

// The legend strip's order: wall, floor, garden, window, doorway, lock, loot, guard, alarm,
// hint, furniture, obstacle, start, exit.
const Rgb kinds[] = {{60, 56, 52},    {196, 170, 128}, {96, 150, 72},  {150, 210, 235},
                     {230, 220, 200}, {170, 60, 200},  {250, 200, 30}, {30, 60, 200},
                     {230, 30, 30},   {40, 200, 200},  {120, 96, 72},  {150, 100, 50},
                     {20, 230, 60},   {255, 255, 255}};

Rgb colourOf(const engine::LevelMap& m, char c) {
  switch (c) {
    case '#':
      return kinds[0];
    case '.':
      return kinds[1];
    case ',':
      return kinds[2];
    case 'W':
      return kinds[3];
    case '_':
      return kinds[4];
    case 'S':
      return kinds[12];
    case 'E':
      return kinds[13];
    case ' ':
      return {0, 0, 0};
    case '=':
      return {74, 76, 80};  // road
    case '@':
      return kinds[2];
    default:
      break;
  }
  if (!m.legend.count(c)) return kinds[10];
  switch (m.legend.at(c).kind) {
    case engine::LevelMapKind::Lock:
      return kinds[5];
    case engine::LevelMapKind::Loot:
      return kinds[6];
    case engine::LevelMapKind::Guard:
      return kinds[7];
    case engine::LevelMapKind::Alarm:
      return kinds[8];
    case engine::LevelMapKind::Hint:
      return kinds[9];
    case engine::LevelMapKind::Near:
      return kinds[11];
    default:
      return kinds[10];
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s MAP.map OUT.png [pixels-per-cell]\n", argv[0]);
    return 2;
  }
  int px = argc > 3 ? std::atoi(argv[3]) : 16;
  if (px < 2 || px > 64) {
    std::fprintf(stderr, "pixels-per-cell must be 2 to 64\n");
    return 2;
  }
  engine::LevelMapParse p = engine::loadLevelMap(argv[1]);
  if (!p.ok) {
    std::fprintf(stderr, "%s\n", p.error.c_str());
    return 1;
  }
  const engine::LevelMap& m = p.map;
  const int nk = static_cast<int>(sizeof kinds / sizeof kinds[0]);
  int w = std::max(m.width() * px, nk * px * 2), strip = px * 2;
  int h = m.height() * px + strip;
  std::vector<unsigned char> img(static_cast<size_t>(w) * h * 3, 24);
  auto fill = [&](int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1 && y < h; ++y)
      for (int x = x0; x < x1 && x < w; ++x) {
        unsigned char* d = &img[(static_cast<size_t>(y) * w + x) * 3];
        d[0] = c.r, d[1] = c.g, d[2] = c.b;
      }
  };
  for (int r = 0; r < m.height(); ++r)
    for (int c = 0; c < m.width(); ++c) {
      char ch = m.at(r, c);
      fill(c * px, r * px, (c + 1) * px, (r + 1) * px, colourOf(m, ch));
      // A raised floor is drawn lighter by its height: up to half way to white at 1.5 m.
      if (float lift = m.floorHeight(r, c); lift > 0 && ch != '#' && ch != 'W') {
        Rgb base = colourOf(m, ch);
        float t = std::min(lift / 3.0f, 0.5f);
        auto up = [t](unsigned char v) { return static_cast<unsigned char>(v + (255 - v) * t); };
        fill(c * px, r * px, (c + 1) * px, (r + 1) * px, Rgb{up(base.r), up(base.g), up(base.b)});
      }
      // Gameplay cells sit on their ground: a small inset square shows the object.
      if (!engine::isFixedLevelMapCell(ch) || ch == 'S' || ch == 'E') {
        int in = px / 5;
        fill(c * px, r * px, (c + 1) * px, (r + 1) * px, kinds[1]);
        fill(c * px + in, r * px + in, (c + 1) * px - in, (r + 1) * px - in, colourOf(m, ch));
      }
    }
  for (int k = 0; k < nk; ++k)
    fill(k * px * 2 + px / 4, m.height() * px + px / 2, k * px * 2 + px * 7 / 4,
         m.height() * px + px * 3 / 2, kinds[k]);
  if (!stbi_write_png(argv[2], w, h, 3, img.data(), w * 3)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
