/*
 * Sends one press of the attack control to whatever moves the selected tool: the player's own
 * swing for the knife and the mace, the animator's "Attack" trigger for the crowbar.
 */
#include "world/tool_use.h"

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "world/lp_demo_player.h"
#include "world/weapon_switch.h"

namespace heist {

void ToolUse::Attack() {
  WeaponSwitch* wheel = WeaponSwitch::instance.get();
  LPDemoPlayer* player = LPDemoPlayer::instance.get();
  if (!wheel || !player) {
    world().log().once("ToolUse.attack", "world", "attack: no tool wheel or player");
    return;
  }
  // The tool on show decides, so a number just passed to weaponNmbr counts only after the wheel's
  // next Update.
  switch (wheel->selectedweapon) {
    case kKnife:
      player->swing(PlayerHands::Tool::Knife);
      break;
    case kMace:
      player->swing(PlayerHands::Tool::Mace);
      break;
    case kCrowbar:
      // kCrowbar doubles as the child's index under the holder.
      if (wheel->weaponholder)
        if (engine::Transform* t = wheel->weaponholder->transform().child(kCrowbar))
          if (auto* a = t->gameObject().getComponent<engine::Animator>()) a->setTrigger("Attack");
      break;
    default:
      break;  // the empty hand and the flashlight do not swing
  }
}

}  // namespace heist
