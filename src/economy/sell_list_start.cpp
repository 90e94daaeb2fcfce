#include "economy/sell_list_start.h"

#include <algorithm>

#include "economy/marketsell.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace heist {

namespace {

// A little of the row above shows, so the list reads as one that scrolls.
constexpr float kMargin = 12;

}  // namespace

void SellListStart::LateUpdate() {
  if (!pending_) return;
  pending_ = false;
  engine::ScrollRect* scroll = list.get();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  engine::RectTransform* view = scroll ? scroll->viewRect() : nullptr;
  if (!content || !view || !market) return;
  // In the content's own units, from its top: the rows hang from it.
  const float slack = content->size().y - view->size().y;
  float offset = 0;
  for (const SellBluePrint& row : market->sb) {
    if (!row.Button || !row.Button->activeSelf()) continue;
    engine::Transform* parent = row.Button->transform().parent();
    auto* rect = parent ? parent->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (!rect || rect->transform().parent() != &content->transform()) continue;
    offset = -rect->anchoredPosition().y - rect->size().y * (1 - rect->pivot.y) - kMargin;
    break;
  }
  offset = std::clamp(offset, 0.0f, std::max(slack, 0.0f));
  content->setAnchoredPosition({content->anchoredPosition().x, offset});
  scroll->stopMovement();
}

}  // namespace heist
