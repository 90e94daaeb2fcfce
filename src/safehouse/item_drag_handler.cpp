/*
 * Moves a dragged button with the pointer and turns its release into a drop request to CubePlacer.
 * The placer's is_on flag tells whether a piece was made.
 */
#include "safehouse/item_drag_handler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "safehouse/cube_placer.h"
#include "safehouse/furniture_stock.h"

namespace heist::safehouse {

void ItemDragHandler::Start() {
  if (engine::GameObject* o = world().findWithTag("inscrl"))
    invscrol = o->getComponent<engine::RectTransform>();
}

void ItemDragHandler::OnDrag(engine::PointerEventData& data) {
  engine::Vec3 p = transform().position();
  transform().setPosition({data.position.x, data.position.y, p.z});
  if (CubePlacer::instance) CubePlacer::instance->drag = true;
}

void ItemDragHandler::OnEndDrag(engine::PointerEventData& data) {
  CubePlacer* placer = CubePlacer::instance.get();
  if (placer) placer->drag = false;
  // Without a bar, every release counts as outside.
  if (!invscrol || !invscrol->containsScreenPoint(data.position)) {
    world().log().dev("drop");
    if (placer) placer->dropfurnitureAt(data.position);
  }
  // ShapeFactory::Get raises is_on; clearing it here keeps a later drag from being charged for the
  // same piece.
  if (placer && placer->is_on) {
    placer->is_on = false;
    changeFurnitureStock(world(), name, -1);
  }
  transform().setLocalPosition({0, 0, 0});
}

}  // namespace heist::safehouse
