/*
 * Ties a component's enabled time to one entry on the world's BackKeyStack, in slot 0.
 */
#include "platform/kits/back_key_action.h"

#include "platform/engine/world.h"
#include "platform/kits/back_key_stack.h"

namespace engine {

void BackKeyAction::OnEnable() {
  // The handler outlives this call, so it holds a Ref and does nothing once the component is gone.
  Ref<BackKeyAction> self(this);
  world().system<BackKeyStack>().open(
      *this,
      [self] {
        if (self) self->onBack.invoke(self->world());
      },
      nullptr, 0, fallback);
}

void BackKeyAction::OnDisable() {
  if (auto* stack = world().findSystem<BackKeyStack>()) stack->close(*this);
}

}  // namespace engine
