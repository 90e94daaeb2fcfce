#include "world/world_types.h"

#include "platform/engine/type_registry.h"
#include "world/lp_demo_player.h"

namespace heist {

void registerWorldTypes(engine::TypeRegistry& registry) {
  registry.component<LPDemoPlayer>("LPDemoPlayer")
      .field("playerHead", &LPDemoPlayer::playerHead)
      .field("detactLayer", &LPDemoPlayer::detactLayer)
      .field("detectRange", &LPDemoPlayer::detectRange)
      .field("activateFunction", &LPDemoPlayer::activateFunction)
      .field("showIcon", &LPDemoPlayer::showIcon)
      .field("is_on", &LPDemoPlayer::is_on)
      .field("lockbutton", &LPDemoPlayer::lockbutton)
      .field("light", &LPDemoPlayer::light)
      .field("flashlight", &LPDemoPlayer::flashlight)
      .field("mace", &LPDemoPlayer::mace)
      .field("knife", &LPDemoPlayer::knife);
}

}  // namespace heist
