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

  registry.component<WeaponSwitch>("WeaponSwitch")
      .field("weaponholder", &WeaponSwitch::weaponholder)
      .field("weaponNumber", &WeaponSwitch::weaponNumber)
      .field("selectedweapon", &WeaponSwitch::selectedweapon)
      .field("crowbar", &WeaponSwitch::crowbar)
      .field("knife", &WeaponSwitch::knife)
      .field("buttonobj", &WeaponSwitch::buttonobj)
      .field("isButton", &WeaponSwitch::isButton)
      .field("wheel", &WeaponSwitch::wheel)
      .field("w_W", &WeaponSwitch::w_W)
      .field("objective", &WeaponSwitch::objective)
      .field("w_f", &WeaponSwitch::w_f)
      .op("weaponNmbr", &WeaponSwitch::weaponNmbr)
      .op("selectWeapon", &WeaponSwitch::selectWeapon)
      .op("tween", &WeaponSwitch::tween)
      .op("tween2", &WeaponSwitch::tween2);

  registry.component<ToolSwing>("ToolSwing")
      .field("swingAngle", &ToolSwing::swingAngle)
      .field("reach", &ToolSwing::reach)
      .field("strike", &ToolSwing::strike)
      .field("strikeFrom", &ToolSwing::strikeFrom)
      .field("strikeTo", &ToolSwing::strikeTo)
      .field("swinging", &ToolSwing::swinging);

  registry.component<ToolUse>("ToolUse").op("Attack", &ToolUse::Attack);

  registry.component<cam>("cam")
      .field("playerHead", &cam::playerHead)
      .field("detect", &cam::detect)
      .field("detactrange", &cam::detactrange)
      .field("tempFurniture", &cam::tempFurniture)
      .field("tempMeshes", &cam::tempMeshes)
      .field("meshes", &cam::meshes)
      .field("tempColors", &cam::tempColors)
      .field("interctionSound", &cam::interctionSound)
      .field("on", &cam::on);

  registry.component<transport>("transport")
      .field("iconparents", &transport::iconparents)
      .field("mapItems", &transport::mapItems)
      .field("Iconbutton", &transport::Iconbutton)
      .field("transportpanel", &transport::transportpanel)
      .field("i", &transport::i)
      .field("question", &transport::question)
      .field("placeNames", &transport::placeNames)
      .field("travelHides", &transport::travelHides)
      .op("transpoter", &transport::transpoter)
      .op("Yes_transport", &transport::Yes_transport);

  registry.component<MissionPoint>("MissionPoint")
      .field("p1", &MissionPoint::p1)
      .field("p2", &MissionPoint::p2)
      .field("nxtpoint", &MissionPoint::nxtpoint);

  registry.component<OrbitingCamera>("OrbitingCamera")
      .field("focus", &OrbitingCamera::focus)
      .field("angularSpeed", &OrbitingCamera::angularSpeed);

  registry.component<Patrol>("Patrol")
      .field("route", &Patrol::route)
      .field("walkSpeed", &Patrol::walkSpeed)
      .field("chaseSpeed", &Patrol::chaseSpeed)
      .field("sight", &Patrol::sight)
      .field("giveUp", &Patrol::giveUp)
      .field("reached", &Patrol::reached)
      .field("geometryLayer", &Patrol::geometryLayer)
      .field("chasing", &Patrol::chasing)
      .field("next", &Patrol::next)
      .field("points", &Patrol::points);

  registry.component<FPSDisplay>("FPSDisplay").field("deltaTime", &FPSDisplay::deltaTime);
  registry.component<FPSDisplayKey>("FPSDisplayKey");

  registry.component<LootBank>("LootBank")
      .field("panel", &LootBank::panel)
      .field("report", &LootBank::report)
      .field("bankSound", &LootBank::bankSound)
      .field("banked", &LootBank::banked)
      .op("Stay", &LootBank::Stay);

  registry.component<HouseLoot>("HouseLoot")
      .field("houses", &HouseLoot::houses)
      .field("loot", &HouseLoot::loot)
      .field("rows", &HouseLoot::rows)
      .field("today", &HouseLoot::today);

  registry.component<FreeModeExit>("FreeModeExit").op("Freemodeexit", &FreeModeExit::Freemodeexit);
}

}  // namespace heist
