/*
 * Records the object's hierarchy path once, and later calls keep the first value.
 */
#include "platform/kits/pickup.h"

#include "platform/engine/game_object.h"

namespace engine {

void Pickup::Awake() {
  if (homePath_.empty()) homePath_ = gameObject().path();
}

}  // namespace engine
