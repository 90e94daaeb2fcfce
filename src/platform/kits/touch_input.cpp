/*
 * Both answers come straight from the world's current input; nothing is remembered between calls.
 */
#include "platform/kits/touch_input.h"

#include "platform/engine/world.h"

namespace engine {

bool TouchInput::backKeyPressed(World& world) {
  return world.input().backPressed();
}

bool TouchInput::touching(World& world) {
  return world.input().touchCount() > 0;
}

}  // namespace engine
