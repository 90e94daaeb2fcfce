#include "platform/kits/back_key_action.h"

#include "platform/engine/world.h"
#include "platform/kits/touch_input.h"

namespace engine {

void BackKeyAction::Update() {
  if (TouchInput::backKeyPressed(world())) onBack.invoke(world());
}

}  // namespace engine
