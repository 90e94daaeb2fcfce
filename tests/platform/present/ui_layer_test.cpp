// The interface layer's choices that need no window: which cells of a picture with a border
// can be left undrawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/present/bitmap.h"
#include "platform/present/picture_library.h"
#include "platform/present/ui_layer.h"

namespace {

using namespace engine;

// A w x h picture, clear, with a solid frame `frame` texels wide at every edge.
Bitmap framed(int w, int h, int frame) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < frame || y < frame || x >= w - frame || y >= h - frame) b.at(x, y)[3] = 255;
  return b;
}

constexpr std::uint16_t kMiddle = 1u << 4;

TEST(ClearCells, OnlyCellsClearToTheTexelBeyondTheirEdgesAreLeftOut) {
  struct Case {
    const char* what;
    Bitmap picture;
    int border;
    std::uint16_t want;
  };
  Bitmap dot = framed(16, 16, 0);
  dot.at(8, 8)[3] = 1;  // one faint texel in the middle
  Bitmap corner = framed(16, 16, 0);
  corner.at(0, 15)[3] = 255;  // the bottom-left corner only
  const Case cases[] = {
      {"a frame thinner than its border", framed(16, 16, 3), 4, kMiddle},
      // A smooth read at the middle's edge takes half of the frame's last texel.
      {"a frame as wide as its border", framed(16, 16, 4), 4, 0},
      {"a faint texel in the middle", dot, 4, 0x1ff & ~kMiddle},
      {"one corner", corner, 4, 0x1ff & ~(1u << 6)},
      {"no border: stretched whole", framed(16, 16, 3), 0, 0},
      {"a solid picture", framed(16, 16, 8), 4, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(clearCells(c.picture, c.border), c.want) << c.what;
}

TEST(ClearCells, TheEdgeGlowsMiddleIsLeftOutAndAPanelsIsNot) {
  PictureLibrary lib;
  std::string error;
  ASSERT_TRUE(lib.loadFolder(std::string(HEIST_SOURCE_DIR) + "/assets/pictures", error)) << error;
  const Bitmap* glow = lib.find("edge glow");
  const Bitmap* panel = lib.find("panel");
  ASSERT_TRUE(glow && panel);
  EXPECT_EQ(clearCells(*glow, lib.border("edge glow")), kMiddle);
  EXPECT_EQ(clearCells(*panel, lib.border("panel")), 0);
}

}  // namespace
