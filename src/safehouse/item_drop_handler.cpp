/*
 * Asks the cube placer to drop furniture at the pointer on each drag event outside this object's
 * rectangle.
 */
#include "safehouse/item_drop_handler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "safehouse/cube_placer.h"

namespace heist::safehouse {

void ItemDropHandler::Awake() {
  if (!instance) instance = this;
}

void ItemDropHandler::OnDrag(engine::PointerEventData& data) {
  auto* rect = gameObject().getComponent<engine::RectTransform>();
  // Without a RectTransform there is no inside, so every drag event counts as outside.
  if (rect && rect->containsScreenPoint(data.position)) return;
  world().log().dev("drop");
  if (CubePlacer::instance) CubePlacer::instance->dropfurnitureAt(data.position);
}

}  // namespace heist::safehouse
