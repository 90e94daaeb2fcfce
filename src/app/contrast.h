// Contrast of words against what is drawn behind them, as the accessibility guidelines count
// it: the relative luminance of each colour and the ratio (L1 + 0.05) / (L2 + 0.05), from 1
// (none) to 21 (black on white).
//
// What is behind a text is seldom one known colour: a see-through panel over the 3D view
// lets anything through. A Backdrop keeps the two extremes of what can show there, what the
// layers drawn so far give over a black world and over a white one; the worst contrast over
// every world between them is the one that counts.
#pragma once

#include "platform/engine/math.h"

namespace heist {

// Relative luminance of an opaque colour (its alpha is ignored), 0 black to 1 white.
float relativeLuminance(engine::Color c);
float contrastRatio(float luminanceA, float luminanceB);

class Backdrop {
 public:
  // Lays a colour of the given coverage (its alpha times the picture's own) over what is
  // there.
  void cover(engine::Color c);
  // Whether any layer lies behind the text at all: a text straight over the 3D view can not
  // be judged.
  bool known() const { return known_; }
  // The worst contrast of a text of this colour (its alpha blended over the backdrop) over
  // every world that can show through.
  float worstContrast(engine::Color text) const;

 private:
  engine::Color overBlack_ = engine::Color::black();
  engine::Color overWhite_ = engine::Color::white();
  bool known_ = false;
};

}  // namespace heist
