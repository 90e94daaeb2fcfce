// A text label: the string, its font size in reference pixels, colour and alignment.
#pragma once

#include <string>

#include "platform/engine/field_list.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  HEIST_FIELDS(Text);
  Text() { raycastTarget = false; }  // labels do not catch pointers meant for their button
  HEIST_FIELD(std::string, text);
  HEIST_FIELD(int, fontSize) = 14;
  HEIST_FIELD(TextAnchor, alignment) = TextAnchor::UpperLeft;
  // A drop shadow drawn under the words, down and to the right by a sixteenth of the size;
  // clear (the default) draws none. Its alpha is multiplied by the text's own.
  HEIST_FIELD(Color, shadow) = Color::clear();
};

}  // namespace engine
