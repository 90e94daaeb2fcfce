/*
 * Switches the dim object on and off with this component, skipping an empty reference or a
 * matching state.
 */
#include "platform/ui/modal_dim.h"

#include "platform/engine/game_object.h"

namespace engine {

void ModalDim::OnEnable() {
  if (GameObject* d = dim.get(); d && !d->activeSelf()) d->setActive(true);
}

void ModalDim::OnDisable() {
  if (GameObject* d = dim.get(); d && d->activeSelf()) d->setActive(false);
}

void ModalDim::OnDestroy() {
  OnDisable();
}

}  // namespace engine
