/*
 * Lines up active children in a row or column, with one routine serving both directions through a
 * main and a cross axis. arrange() first measures the children, then optionally fits the group to
 * them, and last places each one from a running cursor. Alignment shares out whatever space is
 * left over.
 */
#include "platform/ui/layout_group.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

void LayoutGroup::OnEnable() {
  world().system<UiSystem>().addLayoutGroup(this);
}
void LayoutGroup::OnDisable() {
  world().system<UiSystem>().removeLayoutGroup(this);
}
void LayoutGroup::OnDestroy() {
  world().system<UiSystem>().removeLayoutGroup(this);
}

void LayoutGroup::arrange() {
  RectTransform* self = gameObject().getComponent<RectTransform>();
  if (!self) return;
  const int main = axis_, cross = 1 - axis_;
  auto along = [](Vec2 v, int a) { return a == 0 ? v.x : v.y; };

  RectTransform* kids[256];
  int n = 0;
  float total = 0;
  for (Transform* t : transform().children()) {
    // Children past the 256th are neither measured nor moved.
    if (n == 256) break;
    GameObject& o = t->gameObject();
    if (!o.activeSelf()) continue;
    RectTransform* rt = o.getComponent<RectTransform>();
    if (!rt) continue;
    kids[n++] = rt;
    total += along(rt->size(), main);
  }
  // Gaps lie only between children: three of 100 with spacing 10 total 320.
  if (n > 1) total += spacing * static_cast<float>(n - 1);

  float padMainStart = main == 0 ? static_cast<float>(paddingLeft) : static_cast<float>(paddingTop);
  float padMainEnd =
      main == 0 ? static_cast<float>(paddingRight) : static_cast<float>(paddingBottom);
  float padCrossStart =
      main == 0 ? static_cast<float>(paddingTop) : static_cast<float>(paddingLeft);
  float padCrossEnd =
      main == 0 ? static_cast<float>(paddingBottom) : static_cast<float>(paddingRight);

  // Must come before the size is read below, so that the free space reflects the fitted size.
  if (fitContent) self->setSizeWithCurrentAnchors(main, padMainStart + total + padMainEnd);
  Vec2 own = self->size();
  float availMain = along(own, main) - padMainStart - padMainEnd;
  float availCross = along(own, cross) - padCrossStart - padCrossEnd;

  int a = static_cast<int>(childAlignment);
  // Value 5 splits into row 1 and column 2, giving fractions 0.5 and 1.
  float rowFrac = static_cast<float>(a / 3) * 0.5f;  // upper 0, middle 0.5, lower 1
  float colFrac = static_cast<float>(a % 3) * 0.5f;  // left 0, centre 0.5, right 1
  float mainFrac = main == 0 ? colFrac : rowFrac;
  float crossFrac = main == 0 ? rowFrac : colFrac;

  // Positions run from the top-left corner: x grows right, y grows down (negated below).
  float cursor = padMainStart + (availMain - total) * mainFrac;
  for (int i = 0; i < n; ++i) {
    RectTransform* rt = kids[i];
    // Pinned to the top-left corner before resizing, since the size is set against the current
    // anchors.
    rt->anchorMin = rt->anchorMax = {0, 1};
    if (childControlCross) rt->setSizeWithCurrentAnchors(cross, availCross);
    Vec2 s = rt->size();
    float m = along(s, main), c = along(s, cross);
    float crossOffset = padCrossStart + (availCross - c) * crossFrac;
    float x, y;  // the child's top-left corner from the group's top-left corner
    if (main == 0) {
      x = cursor;
      y = crossOffset;
    } else {
      x = crossOffset;
      y = cursor;
    }
    // Moves from corner to pivot: a 100×40 child with a centred pivot and its corner at (10, 20)
    // lands at (60, -40).
    rt->setAnchoredPosition({x + rt->pivot.x * s.x, -y - (1 - rt->pivot.y) * s.y});
    cursor += m + spacing;
  }
}

}  // namespace engine
