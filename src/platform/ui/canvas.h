// A screen-space canvas: the root of a user-interface tree. A root canvas places itself over
// the whole screen, scaled from its reference resolution (1920×1080) to the screen size,
// so its children are laid out in reference pixels and drawn in screen pixels. On a dense
// screen (a phone) the scale alone would leave small words too small to read: no text is drawn
// under 12 sp there.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  HEIST_FIELDS(Canvas);
  HEIST_FIELD(Vec2, referenceResolution){1920, 1080};
  // 0 scales with the width, 1 with the height, between them a blend (in log space).
  HEIST_FIELD(float, matchWidthOrHeight) = 0.5f;
  // Canvases with a higher order draw on top and are hit first.
  HEIST_FIELD(int, sortingOrder) = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The scale from reference pixels to screen pixels for the current screen.
  float scaleFactor() const;
  // The smallest font a text is drawn at, in screen pixels: 12 sp (12 px at 160 dpi) on a
  // screen whose density is known, 0 where it is not. Smaller texts are drawn at this size;
  // larger ones as the canvas scales them, so titles keep their room.
  float smallestTextPixels() const;
  static constexpr float kSmallestTextSp = 12;
  // A canvas inside another one draws as part of it.
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;
  // Places a root canvas over the screen (the UI system calls it every frame).
  void fitScreen();

 private:
  // isRootCanvas's answer and the world's structure generation it was found at: the same
  // parents with the same canvases give the same answer.
  mutable std::uint64_t rootFoundAt_ = ~std::uint64_t{0};
  mutable bool root_ = true;
};

// The canvas an object draws on: the nearest in its parents (itself included).
Canvas* canvasOf(const GameObject& object);
Canvas* rootCanvasOf(const GameObject& object);

}  // namespace engine
