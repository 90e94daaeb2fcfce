/*
 * Registers a graphic with the UI system while it is enabled, and supplies its rectangle and final
 * colour.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

void Graphic::Awake() {
  if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

void Graphic::OnEnable() {
  world().system<UiSystem>().addGraphic(this);
}
void Graphic::OnDisable() {
  world().system<UiSystem>().removeGraphic(this);
}
void Graphic::OnDestroy() {
  world().system<UiSystem>().removeGraphic(this);
}

RectTransform* Graphic::rectTransform() const {
  RectTransform* rt = rect_.get();
  // Looked up again whenever the cached reference is empty; the result can still be null.
  if (!rt) {
    rt = gameObject().getComponent<RectTransform>();
    rect_ = rt;
  }
  return rt;
}

Color Graphic::drawColor() const {
  // Alpha multiplies too: 0.5 under a 0.5 tint draws at 0.25.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace engine
