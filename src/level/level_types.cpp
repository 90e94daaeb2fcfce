#include "level/level_types.h"

#include "level/cash_count_up.h"
#include "level/danger_display.h"
#include "level/exit_lookout.h"
#include "level/failure_sequence.h"
#include "level/inter.h"
#include "level/mission_name.h"
#include "level/objective.h"
#include "level/star_pop.h"
#include "level/texts.h"
#include "level/timer.h"
#include "level/win_sequence.h"
#include "level/wintrigger.h"
#include "locks/level_sounds.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "shell/objective_panel_fill.h"

namespace heist {

void registerLevelTypes(engine::TypeRegistry& registry) {
  // A lock overlay pauses the level controller's sounds while it is open.
  registry.installHook(LevelSounds{[](engine::World& world) {
    inter* level = world.findObjectOfType<inter>();
    return level ? level->soundAudio : std::vector<engine::Ref<engine::AudioSource>>{};
  }});
  // The mission list fills the objective panel with the chosen mission's texts.
  registry.installHook(ObjectivePanelFill{[](engine::World& world) {
    if (Texts* texts = world.findObjectOfType<Texts>(true)) texts->SetText();
  }});
  registry.component<objective>("objective")
      .field("ob1", &objective::ob1)
      .field("ob2", &objective::ob2)
      .field("ob3", &objective::ob3)
      .field("inventoryManagerScript", &objective::inventoryManagerScript)
      .op("CheckObjective", &objective::CheckObjective);

  registry.component<Texts>("Texts")
      .field("ob1", &Texts::ob1)
      .field("ob2", &Texts::ob2)
      .field("ob3", &Texts::ob3)
      .field("character", &Texts::character)
      .field("character1", &Texts::character1)
      .field("character2", &Texts::character2)
      .field("avatars", &Texts::avatars)
      .op("SetText", &Texts::SetText);

  registry.component<inter>("inter")
      .field("usebutton", &inter::usebutton)
      .field("examine", &inter::examine)
      .field("inventory", &inter::inventory)
      .field("invnt2", &inter::invnt2)
      .field("startpos", &inter::startpos)
      .field("player", &inter::player)
      .field("finalpoint", &inter::finalpoint)
      .field("endpos", &inter::endpos)
      .field("Inventory", &inter::Inventory)
      .field("interact", &inter::interact)
      .field("undock", &inter::undock)
      .field("Examine", &inter::Examine)
      .field("saveLoadManager", &inter::saveLoadManager)
      .field("inventoryManagerScript", &inter::inventoryManagerScript)
      .field("inventoryitem", &inter::inventoryitem)
      .field("sky", &inter::sky)
      .field("ob1", &inter::ob1)
      .field("ob2", &inter::ob2)
      .field("ob3", &inter::ob3)
      .field("effectHolder", &inter::effectHolder)
      .field("c2", &inter::c2)
      .field("hint_text", &inter::hint_text)
      .field("htb", &inter::htb)
      .field("text1", &inter::text1)
      .field("text2", &inter::text2)
      .field("text3", &inter::text3)
      .field("text4", &inter::text4)
      .field("text5", &inter::text5)
      .field("text6", &inter::text6)
      .field("tutorialpanel", &inter::tutorialpanel)
      .field("objpanel", &inter::objpanel)
      .field("pausePanel", &inter::pausePanel)
      .field("mainp", &inter::mainp)
      .field("soundAudio", &inter::soundAudio)
      .field("s_on", &inter::s_on)
      .field("run", &inter::run)
      .field("crouch", &inter::crouch)
      .field("weapon", &inter::weapon)
      .field("arrive", &inter::arrive)
      .field("mainhud", &inter::mainhud)
      .field("cam", &inter::cam)
      .field("arrivepanel", &inter::arrivepanel)
      .field("paused", &inter::paused)
      .field("stillWhileUp", &inter::stillWhileUp)
      .op("Cam", &inter::Cam)
      .op("onis", &inter::onis)
      .op("FlashOn", &inter::FlashOn)
      .op("FlashOff", &inter::FlashOff)
      .op("Mace", &inter::Mace)
      .op("Knife", &inter::Knife)
      .op("Restart", &inter::Restart)
      .op("Pause", &inter::Pause)
      .op("Resume", &inter::Resume)
      .op("LoadLevel", &inter::LoadLevel)
      .op("Objpanel", &inter::Objpanel)
      .op("sell", &inter::sell)
      .op("MainMenu", &inter::MainMenu)
      .op("InterAd", &inter::InterAd)
      .op("exit", &inter::exit)
      .op("WinAd", &inter::WinAd);

  registry.component<wintrigger>("wintrigger")
      .field("Ai", &wintrigger::Ai)
      .field("player", &wintrigger::player)
      .field("timeline", &wintrigger::timeline)
      .field("canvas", &wintrigger::canvas)
      .field("intertaction", &wintrigger::intertaction)
      .field("winpanel", &wintrigger::winpanel)
      .field("inventoryManagerScript", &wintrigger::inventoryManagerScript)
      .field("star", &wintrigger::star)
      .field("pickup", &wintrigger::pickup)
      .field("stars", &wintrigger::stars)
      .field("star1", &wintrigger::star1)
      .field("star2", &wintrigger::star2)
      .field("star3", &wintrigger::star3)
      .field("current", &wintrigger::current)
      .field("soundAudio", &wintrigger::soundAudio)
      .field("winsound", &wintrigger::winsound)
      .field("ga", &wintrigger::ga)
      .field("rewarding", &wintrigger::rewarding)
      .field("title", &wintrigger::title)
      .field("ghost", &wintrigger::ghost)
      .field("ghostMark", &wintrigger::ghostMark)
      .field("adCountdown", &wintrigger::adCountdown)
      .op("rewarded", &wintrigger::rewarded)
      .op("GiveReward", &wintrigger::GiveReward);

  registry.component<Timer>("Timer")
      .field("currentTime", &Timer::currentTime)
      .field("countDowntext", &Timer::countDowntext)
      .field("failscreen", &Timer::failscreen)
      .field("canvas", &Timer::canvas)
      .field("c2", &Timer::c2)
      .field("is_on", &Timer::is_on)
      .field("soundAudio", &Timer::soundAudio)
      .field("Failsound", &Timer::Failsound)
      .field("ga", &Timer::ga);

  registry.component<DangerDisplay>("DangerDisplay")
      .field("edgeGlow", &DangerDisplay::edgeGlow)
      .field("alertMark", &DangerDisplay::alertMark)
      .field("alarmCard", &DangerDisplay::alarmCard)
      .field("glowAlpha", &DangerDisplay::glowAlpha)
      .field("pulseSeconds", &DangerDisplay::pulseSeconds)
      .field("cardSeconds", &DangerDisplay::cardSeconds)
      .field("runningSpeed", &DangerDisplay::runningSpeed);

  registry.component<ExitLookout>("ExitLookout")
      .field("view", &ExitLookout::view)
      .field("exit", &ExitLookout::exit)
      .field("length", &ExitLookout::length);

  registry.component<WinSequence>("WinSequence")
      .field("view", &WinSequence::view)
      .field("exit", &WinSequence::exit)
      .field("getaway", &WinSequence::getaway)
      .field("fade", &WinSequence::fade)
      .field("caption", &WinSequence::caption)
      .field("hide", &WinSequence::hide)
      .field("length", &WinSequence::length)
      .field("driveDistance", &WinSequence::driveDistance);

  registry.component<StarPop>("StarPop")
      .field("burst", &StarPop::burst)
      .field("sound", &StarPop::sound)
      .field("flare", &StarPop::flare);

  registry.component<CashCountUp>("CashCountUp")
      .field("text", &CashCountUp::text)
      .field("seconds", &CashCountUp::seconds);

  registry.component<MissionName>("MissionName").field("text", &MissionName::text);

  registry.component<FailureSequence>("FailureSequence")
      .field("failpanel", &FailureSequence::failpanel)
      .field("title", &FailureSequence::title)
      .field("view", &FailureSequence::view)
      .field("clock", &FailureSequence::clock)
      .field("badge", &FailureSequence::badge)
      .field("reason", &FailureSequence::reason)
      .field("hide", &FailureSequence::hide);
}

}  // namespace heist
