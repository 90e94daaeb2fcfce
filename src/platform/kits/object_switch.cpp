/*
 * Sets or flips the active state of the target, or of its own object when no target is set.
 */
#include "platform/kits/object_switch.h"

#include "platform/engine/game_object.h"

namespace engine {

GameObject* ObjectSwitch::subject() const {
  return target ? target.get() : &gameObject();
}
void ObjectSwitch::Show() {
  subject()->setActive(true);
}
void ObjectSwitch::Hide() {
  subject()->setActive(false);
}
void ObjectSwitch::Toggle() {
  subject()->setActive(!subject()->activeSelf());
}

}  // namespace engine
