/*
 * Scrolls a list so that a given item lies at the centre of its mask, then pulses the item. Awake
 * gathers the scroll view, its content and the mask, which CenterOnItem needs for the move; if one
 * is lacking, it logs that and still pulses. The pulsed rectangle is left in `anim`, where
 * MissionSelect finds it through `instance` to reset its scale and kill the tween.
 */
#include "shell/scroll_rect_ensure_visible.h"

#include <algorithm>

#include "platform/anim/tween.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace heist {

void ScrollRectEnsureVisible::Awake() {
  // The first one awake holds the slot; later ones work but are not reached through `instance`.
  if (!instance) instance = engine::Ref<ScrollRectEnsureVisible>(this);
  // A mask already set is kept. Otherwise a Mask is looked for first and a RectMask2D only if
  // there is none.
  if (!maskTransform) {
    engine::GameObject* holder = nullptr;
    if (auto* m = gameObject().getComponentInChildren<engine::Mask>(true))
      holder = &m->gameObject();
    else if (auto* r = gameObject().getComponentInChildren<engine::RectMask2D>(true))
      holder = &r->gameObject();
    if (holder)
      maskTransform =
          engine::Ref<engine::RectTransform>(holder->getComponent<engine::RectTransform>());
  }
  mScrollRect = engine::Ref<engine::ScrollRect>(gameObject().getComponent<engine::ScrollRect>());
  mScrollTransform =
      engine::Ref<engine::RectTransform>(gameObject().getComponent<engine::RectTransform>());
  if (mScrollRect) mContent = mScrollRect->content;
}

void ScrollRectEnsureVisible::OnDestroy() {
  if (instance.get() == this) instance = {};
}

engine::Vec3 ScrollRectEnsureVisible::GetWidgetWorldPoint(const engine::RectTransform& target) {
  return target.widgetWorldPoint();
}

engine::Vec3 ScrollRectEnsureVisible::GetWorldPointInWidget(const engine::RectTransform& target,
                                                            engine::Vec3 worldPoint) {
  return target.worldPointInWidget(worldPoint);
}

void ScrollRectEnsureVisible::CenterOnItem(engine::RectTransform& target) {
  auto* scroll = mScrollRect.get();
  auto* view = mScrollTransform.get();
  auto* mask = maskTransform.get();
  // Falls back to the scroll view's present content, in case it had none yet at Awake.
  auto* content = mContent ? mContent.get() : (scroll ? scroll->content.get() : nullptr);
  if (scroll && view && mask && content) {
    // Both points are brought into the view's own space, so their difference can be set against
    // the sizes below.
    engine::Vec3 item = GetWorldPointInWidget(*view, GetWidgetWorldPoint(target));
    engine::Vec3 centre = GetWorldPointInWidget(*view, GetWidgetWorldPoint(*mask));
    engine::Vec2 diff{scroll->horizontal ? centre.x - item.x : 0.0f,
                      scroll->vertical ? centre.y - item.y : 0.0f};
    // The distance the content can travel, which turns a move in units into a share of the scroll
    // range. With content 2000 high, a view of 500 and an item 300 below the centre, that is 300 /
    // 1500 = 0.2, and a position of 0.8 becomes 0.6.
    engine::Vec2 slack = content->size() - view->size();
    // Content no larger than the view cannot scroll along that axis: no share of the move
    // (instead of a division by zero).
    engine::Vec2 normalised{slack.x != 0 ? diff.x / slack.x : 0.0f,
                            slack.y != 0 ? diff.y / slack.y : 0.0f};
    engine::Vec2 pos = scroll->normalizedPosition();
    pos.x -= normalised.x;
    pos.y -= normalised.y;
    // An item near either end cannot reach the centre without scrolling past the edge, so the
    // position stops at 0 or 1 unless movement is unrestricted.
    if (scroll->movementType != engine::MovementType::Unrestricted) {
      pos.x = std::clamp(pos.x, 0.0f, 1.0f);
      pos.y = std::clamp(pos.y, 0.0f, 1.0f);
    }
    scroll->setNormalizedPosition(pos);
  } else {
    world().log().once("ScrollRectEnsureVisible.parts", "shell",
                       "the list has no scroll view, mask or content; only pulsing");
  }
  // A child named "Pulse" with a rectangle is scaled in place of the whole item.
  engine::RectTransform* pulse = &target;
  if (engine::Transform* badge = target.transform().find("Pulse"))
    if (auto* rect = badge->gameObject().getComponent<engine::RectTransform>()) pulse = rect;
  engine::tween::scaleTo(pulse->transform(), kPulseScale, kPulseSeconds)
      .setLoops(-1, engine::LoopType::Yoyo);
  anim = engine::Ref<engine::RectTransform>(pulse);
}

}  // namespace heist
