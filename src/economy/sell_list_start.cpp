/*
 * Reorders the sell rows once per opening: OnEnable raises pending_, and the next LateUpdate
 * clears it and does the work. Whether a kind is held is read from its sell button's active state,
 * which Marketsell::update_UI sets, so that refresh has to come first.
 */
#include "economy/sell_list_start.h"

#include <algorithm>

#include "economy/marketsell.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace heist {

void SellListStart::LateUpdate() {
  if (!pending_) return;
  pending_ = false;
  engine::ScrollRect* scroll = list.get();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (!content || !market) return;
  // A row is the rectangle its sell button stands on, among the list's rows.
  std::vector<engine::RectTransform*> held, others;
  for (const SellBluePrint& row : market->sb) {
    engine::Transform* parent = row.Button ? row.Button->transform().parent() : nullptr;
    auto* rect = parent ? parent->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (!rect || rect->transform().parent() != &content->transform()) continue;
    // Two buttons on the same rectangle count as one row; listed twice, it would use up two
    // places.
    if (std::find(held.begin(), held.end(), rect) != held.end() ||
        std::find(others.begin(), others.end(), rect) != others.end())
      continue;
    (row.Button->activeSelf() ? held : others).push_back(rect);
  }
  held.insert(held.end(), others.begin(), others.end());
  // The places are measured again only when the number of rows changes. If only the third of three
  // rows is held, it gets places_[0] and the other two follow in order.
  if (places_.size() != held.size()) {
    places_.clear();
    for (engine::RectTransform* r : held) places_.push_back(r->anchoredPosition());
    std::sort(places_.begin(), places_.end(), [](engine::Vec2 a, engine::Vec2 b) {
      return a.y != b.y ? a.y > b.y : a.x < b.x;  // higher first, then from the left
    });
  }
  for (size_t i = 0; i < held.size(); ++i) held[i]->setAnchoredPosition(places_[i]);
  content->setAnchoredPosition({content->anchoredPosition().x, 0});
  scroll->stopMovement();
}

}  // namespace heist
