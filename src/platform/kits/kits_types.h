// Registers the kits' components and declares their settings.
#pragma once

namespace engine {

class Settings;
class TypeRegistry;

// Pickup, InventoryManager, InteractionManager, FirstPersonController, SaveLoadManager,
// LockActivator, SceneLoader, LoadingScreen, MenuButton, InputManager, InventoryScreen,
// RatePopup, DailyRewardCalendar, MapItem, IconItem, Minimap, WeatherController, RainEffect,
// ObjectSwitch. The UI, physics and render types must be registered first.
void registerKitsTypes(TypeRegistry& registry);
// The saved game and calendar file names, the store address, the rate popup's launch counts,
// the calendar's rewards and pictures.
void declareKitsSettings(Settings& settings);

}  // namespace engine
