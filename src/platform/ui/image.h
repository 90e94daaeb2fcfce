// A picture (by name; the window generates pictures from their definitions) or a plain
// coloured rectangle when no picture is named.
#pragma once

#include <string>

#include "platform/engine/field_list.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
 public:
  HEIST_FIELDS(Image);
  HEIST_FIELD(std::string, sprite);
  HEIST_FIELD(ImageType, type) = ImageType::Simple;
  // The shown fraction of a filled image, left to right, in [0, 1].
  HEIST_FIELD(float, fillAmount) = 1;
  HEIST_FIELD(bool, preserveAspect) = false;
};

}  // namespace engine
