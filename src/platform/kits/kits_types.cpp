/*
 * Makes the kits' components and settings known to the engine by name. Each component is entered
 * in the type registry with its fields and the operations that can be invoked by text name, some
 * directly as member functions and some through small adapters. The settings are declared with
 * their defaults, and the save manager and the rate popup read theirs by these same names while
 * running.
 */
#include "platform/kits/kits_types.h"

#include "platform/engine/settings.h"
#include "platform/engine/type_registry.h"
#include "platform/kits/back_key_action.h"
#include "platform/kits/daily_calendar.h"
#include "platform/kits/door_swing.h"
#include "platform/kits/first_person_controller.h"
#include "platform/kits/input_manager.h"
#include "platform/kits/interaction_manager.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/inventory_screen.h"
#include "platform/kits/lock_activator.h"
#include "platform/kits/menu_button.h"
#include "platform/kits/minimap.h"
#include "platform/kits/object_switch.h"
#include "platform/kits/pickup.h"
#include "platform/kits/rate_popup.h"
#include "platform/kits/save_load_manager.h"
#include "platform/kits/scene_loader.h"
#include "platform/kits/weather_controller.h"

namespace engine {

// The base types must already be in the registry, as MenuButton is entered on top of Button.
// Operation names are a contract with whatever invokes them by text, so renaming one here breaks
// such callers without a compile error.
void registerKitsTypes(TypeRegistry& r) {
  r.component<Pickup>("Pickup").fields();
  r.component<InventoryManager>("InventoryManager")
      .fields()
      .op("ResetInventory", &InventoryManager::ResetInventory)
      .op("DestroyAllItems", &InventoryManager::DestroyAllItems)
      .op("Drop", ArgKind::Text, [](InventoryManager& m, const Value& v) {
        // A value that does not convert to text is ignored, and so is drop's result: naming an
        // item that is not held does nothing.
        if (auto s = v.as<std::string>()) m.drop(*s);
      });
  r.component<InteractionManager>("InteractionManager")
      .fields()
      .op("Use", &InteractionManager::Use)
      .op("Examine", &InteractionManager::Examine)
      .op("ToggleInventory", &InteractionManager::ToggleInventory);
  // Reading and writing controlsEnabled goes through the controller's own getter and setter, the
  // same setter that the inventory screen and the lock activator call, so the last writer wins.
  r.component<FirstPersonController>("FirstPersonController")
      .fields()
      .property<bool>(
          "controlsEnabled", [](const FirstPersonController& c) { return c.controlsEnabled(); },
          [](FirstPersonController& c, const bool& on) { c.setControlsEnabled(on); })
      .op("ToggleRun", &FirstPersonController::ToggleRun)
      .op("ToggleCrouch", &FirstPersonController::ToggleCrouch);
  // Saving and loading report success as a bool, and saveGame also has an overload that takes
  // keys. The adapters pick the form without arguments and discard the result; a failure shows
  // only in the log.
  r.component<SaveLoadManager>("SaveLoadManager")
      .op("SaveGame", ArgKind::None, [](SaveLoadManager& m, const Value&) { m.saveGame(); })
      .op("LoadGame", ArgKind::None, [](SaveLoadManager& m, const Value&) { m.loadGame(); })
      .op("ChangeScene", &SaveLoadManager::changeScene)
      .op("RemoveAllPickups", &SaveLoadManager::removeAllPickups);
  // Win, Lose and DeactivateObject must be spelled exactly as the constants in LockActivator: its
  // delayed forms invoke these names, and its back key handler checks whether one of them is
  // pending.
  r.component<LockActivator>("LockActivator")
      .fields()
      .op("ActivateObject", &LockActivator::ActivateObject)
      .op("Win", &LockActivator::Win)
      .op("Lose", &LockActivator::Lose)
      .op("DeactivateObject", &LockActivator::DeactivateObject);
  r.component<SceneLoader>("SceneLoader").op("LoadScene", &SceneLoader::LoadScene);
  r.component<LoadingScreen>("LoadingScreen").fields();
  r.component<MenuButton>("MenuButton").base<Button>();
  r.component<InputManager>("InputManager")
      .fields()
      .op("PressSelected", &InputManager::PressSelected);
  r.component<InventoryScreen>("InventoryScreen")
      .fields()
      .op("Open", &InventoryScreen::Open)
      .op("Close", &InventoryScreen::Close)
      .op("Toggle", &InventoryScreen::Toggle)
      .op("DropRow", &InventoryScreen::DropRow);
  // ForceShow takes an optional callback, which a named operation cannot supply, so the adapter
  // calls it with none.
  r.component<RatePopup>("RatePopup")
      .op("Show", &RatePopup::Show)
      .op("ForceShow", ArgKind::None, [](RatePopup& p, const Value&) { p.ForceShow(); })
      .op("Rate", &RatePopup::Rate)
      .op("Later", &RatePopup::Later)
      .op("Never", &RatePopup::Never);
  r.component<DailyRewardCalendar>("DailyRewardCalendar")
      .fields()
      .op("Show", &DailyRewardCalendar::Show)
      .op("Hide", &DailyRewardCalendar::Hide)
      .op("Claim", ArgKind::None, [](DailyRewardCalendar& c, const Value&) { c.Claim(); });
  r.component<MapItem>("MapItem").fields();
  // IconItem declares no fields, so there is nothing more to register than its name.
  r.component<IconItem>("IconItem");
  r.component<Minimap>("Minimap").fields();
  r.component<WeatherController>("WeatherController")
      .fields()
      .op("SetRain", &WeatherController::SetRain);
  r.component<RainEffect>("RainEffect").fields();
  r.component<BackKeyAction>("BackKeyAction").fields();
  r.component<ObjectSwitch>("ObjectSwitch")
      .fields()
      .op("Show", &ObjectSwitch::Show)
      .op("Hide", &ObjectSwitch::Hide)
      .op("Toggle", &ObjectSwitch::Toggle);
  r.component<DoorSwing>("DoorSwing").fields().op("Open", &DoorSwing::Open);
}

void declareKitsSettings(Settings& s) {
  // Only the file name is a setting: the save manager joins it to the application's data path, so
  // changing it makes the manager look for a different save.
  s.declare("kits-save-file", "kit_saved_game.json",
            "the first-person kit's saved game, a file name in the data folder",
            SettingRange::fileName());
  s.declare("kits-calendar-file", "kit_calendar.json",
            "the daily reward calendar's state, a file name in the data folder",
            SettingRange::fileName());
  s.declare("kits-store-address", "https://play.google.com/store/apps/details?id=com.heist.game",
            "the store page that the rate popup's \"rate\" opens");
  // Counts from the first launch: with 3, the popup's conditions first hold on the third. It stops
  // mattering once "later" has stored a launch number of its own.
  s.declare("kits-rate-launches", "3", "launches before the rate popup first asks",
            SettingRange::whole(1, 10000));
  // Added to the launch count at the moment of "later": pressed on launch 3 with 5 here, the next
  // ask is due at launch 8.
  s.declare("kits-rate-later-launches", "5", "launches the rate popup waits after \"later\"",
            SettingRange::whole(1, 10000));
  s.declare("kits-calendar-rewards", "100,150,200,250,300,400,500",
            "the daily reward calendar's seven reward values, comma-separated");
  s.declare("kits-calendar-pictures",
            "coins_small,coins_small,coins_medium,coins_medium,coins_large,coins_large,chest",
            "the daily reward calendar's seven picture names, comma-separated");
}

}  // namespace engine
