// A picture (by name; the window generates pictures from their definitions) or a plain
// coloured rectangle when no picture is named.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  // The shown fraction of a filled image, left to right, in [0, 1].
  float fillAmount = 1;
  bool preserveAspect = false;
};

}  // namespace engine
