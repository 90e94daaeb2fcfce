// The per-world side of the user interface: the live canvases and layout groups, the frame's
// layout pass and the raycast that finds the topmost element under a screen point.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/world.h"
#include "platform/ui/rect.h"

namespace engine {

class Canvas;
class Graphic;
class LayoutGroup;

struct RaycastHit {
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
  void addLayoutGroup(LayoutGroup* g);
  void removeLayoutGroup(LayoutGroup* g);

  // Fits the root canvases to the screen, arranges layout groups and lets every rectangle
  // follow its parent's. Runs after Update and again after the late step.
  void layout();
  void afterUpdate(float) override { layout(); }
  void lateStep(float, float) override { layout(); }

  // Every raycast-target graphic under a screen point, topmost first. `out` is reused.
  void raycastAll(Vec2 screenPoint, std::vector<RaycastHit>& out);
  // The topmost raycast-target graphic's object under a screen point, or none.
  GameObject* raycast(Vec2 screenPoint);

 private:
  void walk(GameObject& o, const Rect* clip, Vec2 p, int order, int& depth,
            std::vector<RaycastHit>& out);
  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<LayoutGroup*> layoutGroups_;
  std::vector<RaycastHit> scratch_;
};

}  // namespace engine
