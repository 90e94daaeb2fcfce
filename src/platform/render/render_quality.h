// What the "Graphic" quality (0 low, 1 medium, 2 high) buys in the window: the share of the
// window's pixels the 3D view is drawn at (the view is then scaled up to the window), how
// many lights shade each mesh, the size of the generated surface pictures and whether the
// feet of walls and furniture are darkened where they meet the floor (ambient occlusion; at
// every level now, as are the contact shadows under things, which cost little) and whether the
// pictures are read smoothly (high) or texel by texel (the cheaper read).
// Low runs on the weakest phone; on the software rasteriser the cost of a frame follows the
// number of pixels shaded.
#pragma once

namespace engine {

struct RenderQuality {
  int level = 0;
  float resolutionScale = 0.5f;
  int lightsPerObject = 2;
  int textureSize = 64;
  bool ambientOcclusion = false;
  bool smoothSurfaces = false;  // pictures read with a blend of four texels, not the nearest one

  // Levels outside 0..2 are clamped.
  static RenderQuality forLevel(int level);
};

}  // namespace engine
