#include "platform/ui/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() {
  if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  return gameObject().getComponent<RectTransform>();
}

Color Graphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace engine
