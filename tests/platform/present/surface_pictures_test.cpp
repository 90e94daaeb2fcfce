// The surface pictures painted at start: they repeat without a seam, keep a mesh's
// brightness and each shows a pattern of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/present/surface_pictures.h"

namespace {

using namespace engine;

float grey(const Bitmap& b, int x, int y) {
  const std::uint8_t* p = b.at(x, y);
  return (p[0] + p[1] + p[2]) / (3.0f * 255);
}

// The largest mean step between two neighbouring columns (or rows) inside the picture,
// and the mean step across its edges, where the picture meets its next repeat.
void steps(const Bitmap& b, float& inside, float& seam) {
  const int n = b.width;
  double worst = 0, edge = 0;
  for (int k = 0; k + 1 < n; ++k) {
    double col = 0, row = 0;
    for (int i = 0; i < n; ++i) {
      col += std::fabs(grey(b, k, i) - grey(b, k + 1, i));
      row += std::fabs(grey(b, i, k) - grey(b, i, k + 1));
    }
    worst = std::max(worst, std::max(col, row) / n);
  }
  for (int i = 0; i < n; ++i) {
    edge +=
        std::fabs(grey(b, n - 1, i) - grey(b, 0, i)) + std::fabs(grey(b, i, n - 1) - grey(b, i, 0));
  }
  inside = static_cast<float>(worst);
  seam = static_cast<float>(edge / (2 * n));
}

TEST(SurfacePictures, EachRepeatsWithoutASeamAtTheCommonBrightness) {
  for (int size : {64, 256}) {
    for (int i = 0; i < kSurfaceCount; ++i) {
      SCOPED_TRACE(testing::Message() << "surface " << i << " at " << size);
      Bitmap b = paintSurface(static_cast<Surface>(i), size);
      ASSERT_EQ(b.width, size);
      double sum = 0;
      std::set<std::uint32_t> colours;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          sum += grey(b, x, y);
          const std::uint8_t* p = b.at(x, y);
          colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
        }
      // Clipped highlights may pull the average a little below the target.
      EXPECT_NEAR(sum / (size * size), kSurfaceMean, 0.06);
      EXPECT_GT(colours.size(), 30u);  // a pattern, not a flat fill
      float inside = 0, seam = 0;
      steps(b, inside, seam);
      // The edge is no sharper than the sharpest line inside (a grout line, a stripe's side).
      EXPECT_LE(seam, inside * 1.2f + 0.01f);
    }
  }
}

TEST(SurfacePictures, NoTwoSurfacesLookAlike) {
  const int size = 64;
  for (int a = 0; a < kSurfaceCount; ++a)
    for (int b = a + 1; b < kSurfaceCount; ++b) {
      Bitmap pa = paintSurface(static_cast<Surface>(a), size);
      Bitmap pb = paintSurface(static_cast<Surface>(b), size);
      double diff = 0;
      for (size_t i = 0; i < pa.rgba.size(); ++i) diff += std::abs(pa.rgba[i] - pb.rgba[i]);
      EXPECT_GT(diff / static_cast<double>(pa.rgba.size()), 4.0) << a << " and " << b;
    }
}

}  // namespace
