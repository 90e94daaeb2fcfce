#include "app/contrast.h"

#include <algorithm>
#include <cmath>

namespace heist {

namespace {

float channel(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

engine::Color over(engine::Color top, engine::Color under) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
          top.b * a + under.b * (1 - a), 1};
}

}  // namespace

float relativeLuminance(engine::Color c) {
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrastRatio(float a, float b) {
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

void Backdrop::cover(engine::Color c) {
  if (c.a <= 0) return;
  overBlack_ = over(c, overBlack_);
  overWhite_ = over(c, overWhite_);
  known_ = true;
}

float Backdrop::worstContrast(engine::Color text) const {
  // The backdrop's luminance can be anything between its two extremes; so can the words',
  // when they are see-through, moving with it.
  const float lo = relativeLuminance(overBlack_), hi = relativeLuminance(overWhite_);
  const float textLo = relativeLuminance(over(text, overBlack_));
  const float textHi = relativeLuminance(over(text, overWhite_));
  float worst = std::min(contrastRatio(textLo, lo), contrastRatio(textHi, hi));
  // An opaque text whose luminance lies inside the backdrop's range meets a world that
  // matches it.
  if (text.a >= 1 && textLo > lo && textLo < hi) worst = 1;
  return worst;
}

}  // namespace heist
