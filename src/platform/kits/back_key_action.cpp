/*
 * Records the frame at enabling, then polls the back key in each later frame's Update and invokes
 * onBack.
 */
#include "platform/kits/back_key_action.h"

#include "platform/engine/world.h"
#include "platform/kits/touch_input.h"

namespace engine {

void BackKeyAction::OnEnable() {
  enabledFrame_ = world().time().frameCount;
}

void BackKeyAction::Update() {
  if (world().time().frameCount == enabledFrame_) return;
  if (TouchInput::backKeyPressed(world())) onBack.invoke(world());
}

}  // namespace engine
