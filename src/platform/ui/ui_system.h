// The per-world side of the user interface: the live canvases and layout groups, the frame's
// layout pass and the raycast that finds the topmost element under a screen point.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/world.h"
#include "platform/ui/rect.h"

namespace engine {

class Canvas;
class Graphic;
class LayoutGroup;

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  int canvasOrder = 0;
  int depth = 0;  // draw order within the canvases walked: higher draws later, on top
};

class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}

  void addCanvas(Canvas* c);
  void removeCanvas(Canvas* c);
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  // Root canvases in draw order (lowest sorting order first; ties by age).
  std::vector<Canvas*> rootCanvases() const;
  void addGraphic(Graphic* g);
  void removeGraphic(Graphic* g);
  void addLayoutGroup(LayoutGroup* g);
  void removeLayoutGroup(LayoutGroup* g);

  // Fits the root canvases to the screen, arranges layout groups and lets every rectangle
  // follow its parent's.
  void layout();
  // Once a frame, after the late step's tweens have moved things; drawing and the next
  // frame's pointer events see the result.
  void lateStep(float, float) override { layout(); }

  // Every raycast-target graphic under a screen point, topmost first. `out` is reused.
  void raycastAll(Vec2 screenPoint, std::vector<UiRaycastHit>& out);
  // The topmost raycast-target graphic's object under a screen point, or none.
  GameObject* raycast(Vec2 screenPoint);

 private:
  struct Candidate {
    UiRaycastHit hit;
    std::array<std::uint32_t, 24> key{};  // canvas, then sibling indices down to the graphic
    int keyLength = 0;
  };
  // Fills the candidate's order key and checks its canvas and masks; false when it cannot be
  // hit (no active canvas above it, or clipped away).
  bool place(Candidate& c, Vec2 p) const;
  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<LayoutGroup*> layoutGroups_;
  std::vector<Graphic*> graphics_;
  std::vector<Candidate> candidates_;
  std::vector<UiRaycastHit> scratch_;
};

}  // namespace engine
