/*
 * Paints material patterns from arithmetic alone, so the same surface and size give the same
 * picture on each call. paintSurface asks paint for a colour at each pixel's centre, and paint
 * hands the position to one painter per material. The painters combine a seeded lattice hash, the
 * noise summed from it and the distance to grid lines. They work in picture coordinates u and v
 * from 0 to 1 and may return channels a little above 1. paintSurface holds these as floats, finds
 * one gain for the whole picture, and only then clips to bytes.
 */
#include "platform/present/surface_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A repeatable hash of a lattice point, 0..1.
float hash(int x, int y, int seed) {
  // The casts to unsigned make the overflowing products wrap in a defined way, for negative x or y
  // too.
  auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
           static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits fit a float's mantissa exactly; dividing by their maximum makes both 0 and 1
  // possible results.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Value noise over a lattice of `period` cells across the picture, so it repeats at the edge.
float noise(float u, float v, int period, int seed) {
  float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The second modulo brings a negative remainder back into range: with period 4, -1 becomes 3.
  // Past the right edge, u = 0.99 lies between cells 3 and 4, and 4 wraps to 0, the column the
  // next repeat starts with.
  auto wrap = [period](int i) { return ((i % period) + period) % period; };
  float a = hash(wrap(x0), wrap(y0), seed), b = hash(wrap(x0 + 1), wrap(y0), seed);
  float c = hash(wrap(x0), wrap(y0 + 1), seed), d = hash(wrap(x0 + 1), wrap(y0 + 1), seed);
  // Smoothstep weights have zero slope at the lattice points, so cells join without visible
  // creases.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Several octaves of noise, 0..1.
float fbm(float u, float v, int period, int seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // The period doubles per octave and stays a whole number, so the sum repeats wherever a single
    // layer does. The seed moves by 17 to keep the layers from being copies of each other.
    sum += noise(u, v, period << i, seed + i * 17) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  // Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that restores the 0..1
  // range whatever the octave count, which must be at least 1.
  return sum / norm;
}

struct Rgb {
  float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(Rgb a, float s) {
  return {a.r * s, a.g * s, a.b * s};
}

// How close to a grid line (0 on the line, 1 away from it), `width` in picture units.
float line(float t, float width) {
  // t counts grid cells, so the width is a fraction of one cell: t = 3.02 with width 0.05 is 0.02
  // from the line and gives 0.4.
  float f = t - std::floor(t);
  float d = std::min(f, 1 - f);
  return std::clamp(d / std::max(width, 1e-4f), 0.0f, 1.0f);
}

Rgb wood(float u, float v) {
  const int planks = 4;
  float row = v * planks;
  int index = static_cast<int>(std::floor(row));
  // Staggered plank ends: each row is cut at its own place.
  float shift = hash(index, 3, 7);
  float along = u + shift;
  int piece = static_cast<int>(std::floor(along));
  float tint = 0.85f + 0.3f * hash(index, piece, 11);
  // Nine waves of grain cross each plank, and the noise shifts their phase by up to six waves so
  // the lines wander instead of running straight.
  float grain = std::sin((row * 9 + fbm(along, v, 4, 5) * 6) * 6.2831f) * 0.5f + 0.5f;
  Rgb c = mix(Rgb{0.95f, 0.78f, 0.58f}, Rgb{0.72f, 0.52f, 0.34f}, grain * 0.7f);
  c = scale(c, tint);
  float gap = std::min(line(row, 0.05f), line(along, 0.01f));
  return scale(c, 0.55f + 0.45f * gap);
}

Rgb tiles(float u, float v) {
  const int n = 4;
  int tx = static_cast<int>(std::floor(u * n)), ty = static_cast<int>(std::floor(v * n));
  // The mask wraps a tile index past the edge back to the first tile; it works as a modulo only
  // while n is a power of two.
  float tint = 0.92f + 0.12f * hash(tx & (n - 1), ty & (n - 1), 21);
  // An even n lets the checker pattern carry on across the picture's edge.
  Rgb base = (tx + ty) % 2 == 0 ? Rgb{0.98f, 0.97f, 0.94f} : Rgb{0.86f, 0.88f, 0.9f};
  base = scale(base, tint * (0.94f + 0.1f * fbm(u, v, 8, 3)));
  float grout = std::min(line(u * n, 0.05f), line(v * n, 0.05f));
  return mix(Rgb{0.45f, 0.44f, 0.42f}, base, grout);
}

Rgb carpet(float u, float v) {
  float fine = noise(u, v, 64, 9) * 0.5f + noise(u, v, 32, 13) * 0.5f;
  // A faint diamond weave.
  float d = std::fabs(std::sin((u + v) * 6.2831f * 8)) * std::fabs(std::sin((u - v) * 6.2831f * 8));
  float s = 0.78f + 0.18f * fine + 0.06f * d;
  return {s, s * 0.97f, s * 0.95f};
}

Rgb wallpaper(float u, float v) {
  const int stripes = 6;
  float band = u * stripes;
  // With an even number of stripes, the narrow last one meets the wide first one of the next
  // repeat.
  bool wide = static_cast<int>(std::floor(band)) % 2 == 0;
  Rgb a{0.98f, 0.95f, 0.88f}, b{0.88f, 0.84f, 0.76f};
  Rgb c = wide ? a : b;
  // A small medallion in every light stripe.
  float cx = (std::floor(band) + 0.5f) / stripes, cy = (std::floor(v * 6) + 0.5f) / 6;
  float dx = (u - cx) * stripes, dy = (v - cy) * 6;
  float r = std::sqrt(dx * dx + dy * dy);
  if (wide && r < 0.28f) c = mix(c, Rgb{0.8f, 0.7f, 0.55f}, 1 - r / 0.28f);
  float edge = line(band, 0.04f);
  c = scale(c, 0.9f + 0.1f * edge);
  return scale(c, 0.95f + 0.08f * fbm(u, v, 8, 31, 2));
}

Rgb brick(float u, float v) {
  const int rows = 8, cols = 4;
  float row = v * rows;
  int r = static_cast<int>(std::floor(row));
  // Odd rows move by half a brick. Their last half brick has c = 4, which the mask below turns
  // into 0, so it takes the tint of the half at the left edge and the two read as one brick.
  float col = u * cols + (r % 2 == 0 ? 0.0f : 0.5f);
  int c = static_cast<int>(std::floor(col));
  float tint = 0.8f + 0.35f * hash(c & (cols - 1), r, 41);
  Rgb b = scale(Rgb{0.78f, 0.36f, 0.26f}, tint);
  b = scale(b, 0.85f + 0.25f * fbm(u, v, 16, 43, 3));
  // The widths differ because rows are half as tall as bricks are long: 0.08 / 8 and 0.04 / 4 both
  // give 0.01 of the picture.
  float mortar = std::min(line(row, 0.08f), line(col, 0.04f));
  return mix(Rgb{0.78f, 0.76f, 0.72f}, b, mortar);
}

Rgb plaster(float u, float v) {
  // Soft clouds and the arcs of a trowel.
  float s = 0.8f + 0.16f * fbm(u, v, 4, 51, 5);
  float sweep = std::sin((u * 3 + fbm(u, v, 2, 53, 2) * 2) * 6.2831f * 2);
  // Squaring makes both halves of the wave brighten, which doubles the number of arcs.
  s += 0.05f * sweep * sweep;
  return {s, s * 0.97f, s * 0.92f};
}

Rgb grass(float u, float v) {
  // Mostly the tint's own green: the picture gives the shading, broad mown bands, darker
  // clumps, single blades and bare soil, so a lawn lit by the sun does not wash out flat.
  float clumps = fbm(u, v, 4, 61, 3);
  float blades = noise(u * 1.0f, v, 64, 67);
  float band = 0.5f + 0.5f * std::sin(v * 6.2831f * 2);
  Rgb c = mix(Rgb{0.55f, 0.66f, 0.5f}, Rgb{0.86f, 0.95f, 0.78f}, clumps);
  c = scale(c, (0.62f + 0.5f * blades) * (0.86f + 0.14f * band));
  // Soil starts where the noise passes 0.68 and is at full strength from 0.88.
  float soil = std::clamp((fbm(u, v, 2, 71, 2) - 0.68f) * 5, 0.0f, 1.0f);
  return mix(c, Rgb{0.62f, 0.5f, 0.4f}, soil * 0.55f);
}

Rgb road(float u, float v) {
  float grit = noise(u, v, 128, 81) * 0.6f + fbm(u, v, 4, 83, 3) * 0.4f;
  float s = 0.55f + 0.4f * grit;
  // Light specks of stone.
  if (noise(u, v, 128, 89) > 0.9f) s += 0.25f;
  return {s * 0.95f, s * 0.95f, s};
}

Rgb pavement(float u, float v) {
  const int n = 2;
  int tx = static_cast<int>(std::floor(u * n)), ty = static_cast<int>(std::floor(v * n));
  float tint = 0.9f + 0.15f * hash(tx & (n - 1), ty & (n - 1), 91);
  float s = tint * (0.82f + 0.18f * fbm(u, v, 8, 93, 3));
  float joint = std::min(line(u * n, 0.03f), line(v * n, 0.03f));
  s *= 0.6f + 0.4f * joint;
  return {s, s * 0.98f, s * 0.95f};
}

Rgb metal(float u, float v) {
  float brushed = noise(u * 0.25f, v, 96, 101) * 0.7f + noise(u, v, 8, 103) * 0.3f;
  float s = 0.78f + 0.22f * brushed;
  return {s * 0.97f, s, s * 1.02f};
}

Rgb fabric(float u, float v) {
  float warp = std::sin(u * 6.2831f * 32) * 0.5f + 0.5f;
  float weft = std::sin(v * 6.2831f * 32) * 0.5f + 0.5f;
  float s = 0.78f + 0.12f * std::max(warp, weft) + 0.1f * noise(u, v, 16, 111);
  return {s, s, s};
}

Rgb plain(float u, float v) {
  float s = 0.8f + 0.2f * fbm(u, v, 8, 121, 3) + 0.06f * noise(u, v, 64, 123);
  return {s, s, s};
}

Rgb paint(Surface surface, float u, float v) {
  switch (surface) {
    case Surface::Wood:
      return wood(u, v);
    case Surface::Tiles:
      return tiles(u, v);
    case Surface::Carpet:
      return carpet(u, v);
    case Surface::Wallpaper:
      return wallpaper(u, v);
    case Surface::Brick:
      return brick(u, v);
    case Surface::Plaster:
      return plaster(u, v);
    case Surface::Grass:
      return grass(u, v);
    case Surface::Road:
      return road(u, v);
    case Surface::Pavement:
      return pavement(u, v);
    case Surface::Metal:
      return metal(u, v);
    case Surface::Fabric:
      return fabric(u, v);
    case Surface::Plain:
      break;
  }
  // Plain, and a value that matches no case, ends here.
  return plain(u, v);
}

}  // namespace

float surfaceTileMetres(Surface surface) {
  switch (surface) {
    case Surface::Wood:
      return 2.4f;
    case Surface::Tiles:
      return 1.6f;
    case Surface::Carpet:
      return 1.0f;
    case Surface::Wallpaper:
      return 1.8f;
    case Surface::Brick:
      return 1.6f;
    case Surface::Plaster:
      return 4.0f;
    case Surface::Grass:
      return 3.0f;
    case Surface::Road:
      return 4.0f;
    case Surface::Pavement:
      return 2.0f;
    case Surface::Metal:
      return 1.0f;
    case Surface::Fabric:
      return 0.5f;
    case Surface::Plain:
      break;
  }
  return 3.0f;
}

Bitmap paintSurface(Surface surface, int size) {
  size = std::max(16, size);
  Bitmap out(size, size);
  double sum = 0;
  std::vector<Rgb> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      Rgb c = paint(surface, u, v);
      // Kept unclipped, so each gain tried below is measured against the original colours.
      px[static_cast<size_t>(y) * size + x] = c;
      sum += (c.r + c.g + c.b) / 3;
    }
  // Brought to the common average, so a picture changes a colour's pattern, not its level;
  // again after clipping, which takes some of a bright colour's brightness away.
  float gain = kSurfaceMean / std::max(1e-3f, static_cast<float>(sum / (size * size)));
  for (int pass = 0; pass < 3; ++pass) {
    double clipped = 0;
    for (const Rgb& c : px)
      clipped +=
          (std::min(c.r * gain, 1.0f) + std::min(c.g * gain, 1.0f) + std::min(c.b * gain, 1.0f)) /
          3;
    // If nothing clips, the average is already on target and the gain stays put. Otherwise it
    // grows: a raw mean of 0.64 gives a gain of 1.25, a channel of 0.9 becomes 1.125 and is cut to
    // 1, and the next pass makes up for part of that loss.
    gain *= kSurfaceMean / std::max(1e-3f, static_cast<float>(clipped / (size * size)));
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgb c = px[static_cast<size_t>(y) * size + x];
      std::uint8_t* p = out.at(x, y);
      // The clamp must come before the cast, since converting a float beyond a byte's range is
      // undefined; adding 0.5 rounds to the nearest value.
      p[0] = static_cast<std::uint8_t>(std::clamp(c.r * gain, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<std::uint8_t>(std::clamp(c.g * gain, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<std::uint8_t>(std::clamp(c.b * gain, 0.0f, 1.0f) * 255 + 0.5f);
      p[3] = 255;
    }
  return out;
}

}  // namespace engine
