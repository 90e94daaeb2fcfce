/*
 * Collects label requests and converts their rectangles for drawing.
 */
#include "platform/ui/gui_labels.h"

namespace engine {

void GuiLabels::label(Rect rect, std::string_view text, int fontSize, Color color,
                      TextAnchor alignment) {
  labels_.push_back(GuiLabel{rect, std::string(text), fontSize, color, alignment});
}

Rect GuiLabels::toScreen(const Rect& r) const {
  float h = world_.input().screenSize().y;
  // On a 1080-pixel-high screen, y 10 and height 20 give 1050.
  return {r.x, h - r.y - r.height, r.width, r.height};
}

}  // namespace engine
