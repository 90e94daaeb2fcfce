/*
 * Turns the drag of a furniture button into a drop, and takes one piece from the stock if the
 * placer's is_on is set by the end. That flag is cleared as a drag begins and again once the piece
 * is charged. The button follows the pointer meanwhile, then returns to its local origin.
 */
#include "safehouse/item_drag_handler.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "safehouse/cube_placer.h"
#include "safehouse/furniture_stock.h"

namespace heist::safehouse {

void ItemDragHandler::Start() {
  if (engine::GameObject* o = world().findWithTag("inscrl"))
    invscrol = o->getComponent<engine::RectTransform>();
}

void ItemDragHandler::OnDisable() {
  cancelDrag();
}

void ItemDragHandler::cancelDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // Remembered so that an end event still arriving for this drag drops nothing and charges
  // nothing; a new drag clears it.
  cancelled_ = true;
  if (CubePlacer::instance) CubePlacer::instance->drag = false;
  transform().setLocalPosition({0, 0, 0});
}

void ItemDragHandler::OnDrag(engine::PointerEventData& data) {
  CubePlacer* placer = CubePlacer::instance.get();
  if (!dragging_) {
    dragging_ = true;
    cancelled_ = false;
    // Only a piece made during this drag is taken from the stock.
    if (placer) placer->is_on = false;
  }
  engine::Vec3 p = transform().position();
  transform().setPosition({data.position.x, data.position.y, p.z});
  if (placer) placer->drag = true;
}

void ItemDragHandler::OnEndDrag(engine::PointerEventData& data) {
  if (std::exchange(cancelled_, false)) return;
  CubePlacer* placer = CubePlacer::instance.get();
  // An end without a drag before it: only what this drop makes counts.
  if (placer && !dragging_) placer->is_on = false;
  dragging_ = false;
  if (placer) placer->drag = false;
  // A release over the invscrol rectangle makes no drop; when there is no such rectangle, any
  // release does.
  if (!invscrol || !invscrol->containsScreenPoint(data.position)) {
    world().log().dev("drop");
    if (placer) placer->dropfurnitureAt(data.position);
  }
  if (placer && placer->is_on) {
    // Cleared with the charge, so a later end event cannot take the same piece twice.
    placer->is_on = false;
    takeForPlacing(world(), name);
  }
  transform().setLocalPosition({0, 0, 0});
}

}  // namespace heist::safehouse
