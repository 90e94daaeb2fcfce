/*
 * Makes the level's components known to the type registry and installs two hooks through which
 * other code reaches the running level. Each component goes in under a text name with its fields,
 * and some also list operations, text names tied to member functions. Both hooks look up their
 * component in the given world at each call and keep no pointer between calls, so they can be
 * installed before a level exists.
 */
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
    // The list goes out by value, so the caller's copy does not follow later changes to
    // soundAudio; with no controller in the world it is empty.
    return level ? level->soundAudio : std::vector<engine::Ref<engine::AudioSource>>{};
  }});
  // The mission list fills the objective panel with the chosen mission's texts.
  registry.installHook(ObjectivePanelFill{[](engine::World& world) {
    // SetText reads the mission number from the stored preferences, so the choice must be saved
    // before this hook runs.
    if (Texts* texts = world.findObjectOfType<Texts>(true)) texts->SetText();
  }});
  registry.component<objective>("objective")
      .fields()
      .op("CheckObjective", &objective::CheckObjective);

  registry.component<Texts>("Texts").fields().op("SetText", &Texts::SetText);

  // LoadLevel takes a string and MainMenu an int; the other operations take no argument.
  registry.component<inter>("inter")
      .fields()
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
      .fields()
      .op("rewarded", &wintrigger::rewarded)
      .op("GiveReward", &wintrigger::GiveReward);

  registry.component<Timer>("Timer").fields();

  registry.component<DangerDisplay>("DangerDisplay").fields();

  registry.component<ExitLookout>("ExitLookout").fields();

  registry.component<WinSequence>("WinSequence").fields();

  registry.component<StarPop>("StarPop").fields();

  registry.component<CashCountUp>("CashCountUp").fields();

  registry.component<MissionName>("MissionName").fields();

  registry.component<FailureSequence>("FailureSequence").fields();
}

}  // namespace heist
