#include "platform/kits/minimap.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Transform* MapItem::targetTransform() const {
  GameObject* t = target ? target.get() : &gameObject();
  return t ? &t->transform() : nullptr;
}

Button* IconItem::button() const {
  return gameObject().getComponentInChildren<Button>(true);
}

RectTransform* Minimap::area() const {
  GameObject* a = mapArea ? mapArea.get() : &gameObject();
  return a ? a->getComponent<RectTransform>() : nullptr;
}

Vec3 Minimap::center() const {
  if (GameObject* f = follow.get()) return f->transform().position();
  return worldCenter;
}

Vec2 Minimap::worldToMap(Vec3 world) const {
  RectTransform* rt = area();
  Vec2 size = rt ? rt->size() : Vec2{200, 200};
  float pixelsPerMetre = worldSize > 0 ? size.x / worldSize : 0;
  Vec3 d = world - center();
  // Seen from above: +X to the right of the map, +Z up the map.
  return Vec2{d.x, d.z} * pixelsPerMetre;
}

void Minimap::LateUpdate() {
  RectTransform* rt = area();
  if (!rt) return;
  Vec2 half = rt->size() * 0.5f;
  for (MapItem* item : world().findObjectsOfType<MapItem>()) {
    GameObject* icon = item->icon.get();
    Transform* target = item->targetTransform();
    if (!icon || !target) continue;
    auto* irt = icon->getComponent<RectTransform>();
    if (!irt) continue;
    Vec2 p = worldToMap(target->position());
    // Items beyond the edge stay pinned to it, so the player still sees which way they lie.
    p.x = std::clamp(p.x, -half.x, half.x);
    p.y = std::clamp(p.y, -half.y, half.y);
    irt->setAnchoredPosition(p);
  }
  if (GameObject* marker = playerMarker.get())
    if (GameObject* f = follow.get()) {
      if (auto* mrt = marker->getComponent<RectTransform>())
        mrt->setAnchoredPosition(worldToMap(f->transform().position()));
      // A heading of yaw degrees turns the marker clockwise on the screen.
      marker->transform().setLocalRotation(Quat::euler(0, 0, -f->transform().eulerAngles().y));
    }
}

}  // namespace engine
