/*
 * Binds the menu components to the type registry by name, each with its fields and, where it has
 * them, the ops that can be invoked on it. It also installs the hook through which the ads code
 * unlocks missions without knowing the MissionSelect type, and declares the address setting for
 * the more-games control.
 */
#include "shell/menu_types.h"

#include "ads/mission_unlock.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/settings.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/kits/menu_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "shell/fpe_main_menu.h"
#include "shell/game_initializer.h"
#include "shell/ghost_mark.h"
#include "shell/mission_select.h"
#include "shell/privacy_options.h"
#include "shell/scroll_rect_ensure_visible.h"
#include "shell/selected_mission.h"

namespace heist {

// Op names are plain strings kept apart from the C++ names: renaming a method leaves its op as it
// was, while changing the string changes what callers must ask for.
void registerMenuTypes(engine::TypeRegistry& registry) {
  // The ads' unlock-all control opens the missions of this list.
  registry.installHook(MissionUnlock{[](engine::Component& list, std::string& error) {
    // The hook receives a bare Component, so the type is checked here; any other component gives
    // false with the reason in `error`. True only says the type was right: UnlockAllLevels returns
    // nothing, and writes nothing without a gamemanager or `bparent`.
    auto* missions = dynamic_cast<MissionSelect*>(&list);
    if (!missions) {
      error = "the unlock control's mission list is no MissionSelect";
      return false;
    }
    missions->UnlockAllLevels();
    return true;
  }});
  registry.component<GameInitializer>("GameInitializer")
      .fields()
      .op("Accept", &GameInitializer::Accept)
      .op("Decline", &GameInitializer::Decline);

  registry.component<PrivacyOptions>("PrivacyOptions")
      .fields()
      .op("Open", &PrivacyOptions::Open)
      .op("Close", &PrivacyOptions::Close)
      .op("Accept", &PrivacyOptions::Accept)
      .op("Decline", &PrivacyOptions::Decline);

  registry.component<FPEMainMenu>("FPEMainMenu")
      .fields()
      .op("mute", &FPEMainMenu::mute)
      .op("Unmute", &FPEMainMenu::Unmute)
      .op("nxt", &FPEMainMenu::nxt)
      .op("pre", &FPEMainMenu::pre)
      .op("confirmStartNewGame", &FPEMainMenu::confirmStartNewGame)
      .op("startNewGame", &FPEMainMenu::startNewGame)
      .op("hideNewGameConfirmationDialog", &FPEMainMenu::hideNewGameConfirmationDialog)
      .op("continueGame", &FPEMainMenu::continueGame)
      .op("exitGame", &FPEMainMenu::exitGame)
      .op("freemode", &FPEMainMenu::freemode)
      .op("SafeHouseLock", &FPEMainMenu::SafeHouseLock)
      .op("Tp_off", &FPEMainMenu::Tp_off)
      .op("rewardedvideo", &FPEMainMenu::rewardedvideo)
      .op("UnlockSafeHouseAd", &FPEMainMenu::UnlockSafeHouseAd)
      .op("FreeModeUnlockAd", &FPEMainMenu::FreeModeUnlockAd)
      .op("GiveReward", &FPEMainMenu::GiveReward)
      .op("RemoveAD", &FPEMainMenu::RemoveAD)
      .op("Rateus", &FPEMainMenu::Rateus)
      .op("Moregames", &FPEMainMenu::Moregames)
      .op("safehouse", &FPEMainMenu::safehouse)
      .op("refreshButtonStates", &FPEMainMenu::refreshButtonStates);

  // CenterOnItem takes a RectTransform, while the op's argument is an object, so a lambda finds
  // the rectangle instead of a direct method binding.
  registry.component<ScrollRectEnsureVisible>("ScrollRectEnsureVisible")
      .fields()
      .op("CenterOnItem", engine::ArgKind::Object,
          [](ScrollRectEnsureVisible& s, const engine::Value& v) {
            auto* target = v.as<engine::Ref<engine::GameObject>>();
            // Three cases end as null and are logged below: a value that is no object reference,
            // an empty reference, and an object without a RectTransform.
            auto* rt =
                target && *target ? (*target)->getComponent<engine::RectTransform>() : nullptr;
            if (rt)
              s.CenterOnItem(*rt);
            else
              s.world().log().once(
                  "ScrollRectEnsureVisible.arg", "shell",
                  "CenterOnItem needs an object with a rectangle, got " + v.describe());
          });

  // No ops: the mark drives itself from OnEnable and Update.
  registry.component<GhostMark>("GhostMark").fields();
  // Mission takes the index of the chosen entry; the other ops take no argument. Selected has an
  // empty body, so invoking it changes nothing.
  registry.component<MissionSelect>("MissionSelect")
      .fields()
      .op("Mission", &MissionSelect::Mission)
      .op("level", &MissionSelect::level)
      .op("back", &MissionSelect::back)
      .op("UnlockAllLevels", &MissionSelect::UnlockAllLevels)
      .op("Up", &MissionSelect::Up)
      .op("Selected", &MissionSelect::Selected);

  registry.component<SelectedMission>("SelectedMission")
      .fields()
      .op("LoadMission", &SelectedMission::LoadMission);
}

void declareMenuSettings(engine::Settings& settings) {
  settings.declare(kMoreGamesSetting, "https://play.google.com/store/apps/developer?id=Heist+Games",
                   "the maker's page of other games, opened by the main menu's more-games control");
}

}  // namespace heist
