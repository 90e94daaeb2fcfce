/*
 * Turns one press into an action by the wheel's `selectedweapon`, the tool shown, not the number
 * last asked for. Both singletons must exist, even for the crowbar, which uses only the wheel.
 */
#include "world/tool_use.h"

#include "level/inter.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "world/weapon_switch.h"

namespace heist {

void ToolUse::Attack() {
  WeaponSwitch* wheel = WeaponSwitch::instance.get();
  inter* level = inter::instance.get();
  if (!wheel || !level) {
    world().log().once("ToolUse.attack", "world", "attack: no tool wheel or level controller");
    return;
  }
  switch (wheel->selectedweapon) {
    case kKnife:
      level->Knife();
      break;
    case kMace:
      level->Mace();
      break;
    case kCrowbar:
      // A child's index is its tool number; a missing holder, child or animator makes the press do
      // nothing.
      if (wheel->weaponholder)
        if (engine::Transform* t = wheel->weaponholder->transform().child(kCrowbar))
          if (auto* a = t->gameObject().getComponent<engine::Animator>()) a->setTrigger("Attack");
      break;
    default:
      break;  // the empty hand and the flashlight do not swing
  }
}

}  // namespace heist
