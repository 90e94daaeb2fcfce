// A modal panel's dimming layer: while the panel is up, `dim` (a picture over the whole
// screen, drawn just under the panel) is up too, so the screen behind it darkens and no
// half-hidden button shows round the panel or takes a press. The panel switches it off when
// it goes.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;

class ModalDim : public Component {
 public:
  HEIST_FIELDS(ModalDim);
  HEIST_FIELD(Ref<GameObject>, dim);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
