/*
 * Enters the world components in the engine's type registry, each under a string equal to its
 * class name. In a chain, fields() adds the members declared with HEIST_FIELD and op() ties a
 * method to the string it is called by.
 */
#include "world/world_types.h"

#include "platform/engine/type_registry.h"
#include "world/cam.h"
#include "world/fps_display.h"
#include "world/free_mode_exit.h"
#include "world/house_loot.h"
#include "world/loot_bank.h"
#include "world/lp_demo_player.h"
#include "world/mission_point.h"
#include "world/orbiting_camera.h"
#include "world/patrol.h"
#include "world/tool_swing.h"
#include "world/tool_use.h"
#include "world/transport.h"
#include "world/weapon_switch.h"

namespace heist {

void registerWorldTypes(engine::TypeRegistry& registry) {
  registry.component<LPDemoPlayer>("LPDemoPlayer").fields();

  // weaponNmbr takes the tool's number, the other three take nothing. slide() is private and is
  // reached only through tween and tween2.
  registry.component<WeaponSwitch>("WeaponSwitch")
      .fields()
      .op("weaponNmbr", &WeaponSwitch::weaponNmbr)
      .op("selectWeapon", &WeaponSwitch::selectWeapon)
      .op("tween", &WeaponSwitch::tween)
      .op("tween2", &WeaponSwitch::tween2);

  registry.component<ToolSwing>("ToolSwing").fields();

  // ToolUse declares no HEIST_FIELDS list, so its chain has no fields() call.
  registry.component<ToolUse>("ToolUse").op("Attack", &ToolUse::Attack);

  registry.component<cam>("cam").fields();

  // transpoter stores the index that Yes_transport later reads.
  registry.component<transport>("transport")
      .fields()
      .op("transpoter", &transport::transpoter)
      .op("Yes_transport", &transport::Yes_transport);

  registry.component<MissionPoint>("MissionPoint").fields();

  registry.component<OrbitingCamera>("OrbitingCamera").fields();

  registry.component<Patrol>("Patrol").fields();

  registry.component<FPSDisplay>("FPSDisplay").fields();
  registry.component<FPSDisplayKey>("FPSDisplayKey");

  registry.component<LootBank>("LootBank").fields().op("Stay", &LootBank::Stay);

  registry.component<HouseLoot>("HouseLoot").fields();

  registry.component<FreeModeExit>("FreeModeExit").op("Freemodeexit", &FreeModeExit::Freemodeexit);
}

}  // namespace heist
