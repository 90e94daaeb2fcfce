// The pictures laid over the world's surfaces, painted from code at start: wood planks,
// floor tiles, carpet, wallpaper, brick, plaster, grass, road, pavement, metal and fabric.
// Each repeats seamlessly and multiplies the mesh's own colour, so its average is about
// kSurfaceMean and a tinted mesh keeps its brightness.
#pragma once

#include "platform/present/bitmap.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

constexpr int kSurfaceCount = static_cast<int>(Surface::Fabric) + 1;
constexpr float kSurfaceMean = 0.8f;

// One square picture of `size` pixels (a power of two, at least 16).
Bitmap paintSurface(Surface surface, int size);
// How many metres of the world one repeat of the picture covers.
float surfaceTileMetres(Surface surface);

}  // namespace engine
