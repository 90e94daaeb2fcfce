// Something a canvas draws: a colour (with alpha) and whether pointers hit it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  HEIST_FIELDS(Graphic);
  HEIST_FIELD(Color, color) = Color::white();
  // Only raycast targets are found under a pointer.
  HEIST_FIELD(bool, raycastTarget) = true;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  RectTransform* rectTransform() const;
  // The colour as drawn: the colour times the tint a selectable puts on its target graphic.
  Color drawColor() const;
  void setTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }

 private:
  Color tint_ = Color::white();
  mutable Ref<RectTransform> rect_;
};

}  // namespace engine
