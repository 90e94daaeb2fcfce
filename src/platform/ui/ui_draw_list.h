// A read-only view of what a canvas shows, for the window to draw: every visible image and
// text in draw order, with its screen corners, colour, picture or text, and the clip
// rectangle its masks give it. A button or toggle held down draws darker and a little smaller,
// with everything on it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace engine {

class Canvas;
class GameObject;
class World;

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const GameObject* object = nullptr;
  std::array<Vec3, 4> corners;  // screen pixels: bottom left, top left, top right, bottom right
  Rect rect;                    // bounds of the corners
  Color color;                  // tint and alpha applied
  std::string sprite;           // images: the picture's name (empty: a plain rectangle)
  float fillAmount = 1;         // images
  std::string text;             // texts
  float fontSize = 0;  // texts, in screen pixels (the canvas scale and the screen's floor applied)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool clipped = false;  // clip holds the visible area
  Rect clip;
};

class UiDrawList {
 public:
  // Rebuilds the list for one root canvas, reusing the storage.
  void build(const Canvas& canvas);
  // Rebuilds for every root canvas of the world, lowest sorting order first.
  void build(World& world);
  const std::vector<UiDrawItem>& items() const { return items_; }

 private:
  // A pressed element's squeeze, p * k + t on screen, and its colour factor.
  struct Squeeze {
    float k = 1;
    Vec2 t{};
    float shade = 1;
    Vec2 apply(Vec2 p) const { return {p.x * k + t.x, p.y * k + t.y}; }
    Rect apply(const Rect& r) const {
      const Vec2 lo = apply(r.min());
      return {lo.x, lo.y, r.width * k, r.height * k};
    }
  };
  // `scale` is the root canvas's, `smallest` its smallest text in screen pixels.
  void walk(const GameObject& o, const Rect* clip, float scale, float smallest,
            const Squeeze& squeeze);
  std::vector<UiDrawItem> items_;
  size_t used_ = 0;
};

}  // namespace engine
