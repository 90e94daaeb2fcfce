// Immediate-mode labels for on-screen debug text. Components call label() from OnGUI; the
// window draws the frame's labels after the user interface. Rectangles are in GUI
// coordinates: pixels from the top-left corner of the screen, y growing down.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/world.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace engine {

struct GuiLabel {
  Rect rect;  // GUI coordinates (top-left origin)
  std::string text;
  int fontSize = 14;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
};

class GuiLabels : public WorldSystem {
 public:
  explicit GuiLabels(World& world) : world_(world) {}

  void label(Rect rect, std::string_view text, int fontSize, Color color,
             TextAnchor alignment = TextAnchor::UpperLeft);
  // The labels of the latest frame (complete once step() has returned).
  const std::vector<GuiLabel>& labels() const { return labels_; }
  // A GUI rectangle as a screen rectangle (origin at the bottom left).
  Rect toScreen(const Rect& guiRect) const;

  // A new frame's labels start just before the frame draws.
  void lateStep(float, float) override { labels_.clear(); }

 private:
  World& world_;
  std::vector<GuiLabel> labels_;
};

}  // namespace engine
