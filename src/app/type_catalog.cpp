/*
 * Fills the type registry, declares the settings and installs the scene-independent objects by
 * passing one shared object down a chain of library functions. The registry, the settings and the
 * world belong to the caller, and nothing is kept here between calls. Two component types and the
 * assets folder setting are handled directly instead of through a library's function. The window
 * library's part is compiled out when HEIST_NO_PRESENT is defined.
 */
#include "app/type_catalog.h"

#include "ads/ads_types.h"
#include "analytics/analytics_types.h"
#include "app/demo_counter.h"
#include "economy/economy_types.h"
#include "guards/guards_types.h"
#include "level/hints_types.h"
#include "level/level_types.h"
#include "locks/locks_types.h"
#include "maps/map_compiler.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/data/level_map_types.h"
#include "platform/engine/engine_settings.h"
#include "platform/kits/kits_types.h"
#include "platform/nav/nav_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/sdk/sdk_types.h"
#include "platform/ui/ui_types.h"
#include "safehouse/safehouse_types.h"
#include "shell/menu_types.h"
#include "shell/save_held_notice.h"
#include "shell/shell_types.h"
#include "world/fps_display.h"
#include "world/house_loot.h"
#include "world/world_types.h"

// A build without the window library (HEIST_PRESENT off) runs headless only.
#ifndef HEIST_NO_PRESENT
#include "platform/present/game_window.h"
#endif

namespace heist {

// Each library registers its own types, in the dependency order: a base type is registered
// before its users.
void registerAllTypes(engine::TypeRegistry& registry) {
  engine::registerEngineTypes(registry);
  engine::registerUiTypes(registry);
  engine::registerAudioTypes(registry);
  engine::registerAnimTypes(registry);
  engine::registerPhysicsTypes(registry);
  engine::registerNavTypes(registry);
  engine::registerRenderTypes(registry);
  engine::registerLevelMapTypes(registry);
  // The mission setups compile their maps with the game's compiler.
  heist::installMissionMapCompiler(registry);
  engine::registerKitsTypes(registry);
  engine::sdk::registerSdkTypes(registry);
  registerAnalyticsTypes(registry);
  registerAdsTypes(registry);
  registerShellTypes(registry);
  registerMenuTypes(registry);
  registerLevelTypes(registry);
  registerWorldTypes(registry);
  registerHintsTypes(registry);
  registerGuardsTypes(registry);
  registerLocksTypes(registry);
  registerEconomyTypes(registry);
  registerSafehouseTypes(registry);
  // The quoted names are what the registry is given for these two methods, so renaming a method in
  // C++ does not change the name it is registered under.
  registry.component<DemoCounter>("DemoCounter")
      .fields()
      .op("Press", &DemoCounter::Press)
      .op("Ring", &DemoCounter::Ring);
  registry.component<StartupJump>("StartupJump").fields();
}

void declareAllSettings(engine::Settings& settings) {
  engine::declareEngineSettings(settings);
  // The value comes from a macro that must be defined for the build; without it this function does
  // not compile.
  settings.declare("assets-dir", HEIST_ASSETS_DIR,
                   "the folder of scenes, templates and asset definitions");
  engine::sdk::declareSdkSettings(settings);
  engine::declareKitsSettings(settings);
#ifndef HEIST_NO_PRESENT
  // Guarded by the same condition as the include of game_window.h above: a headless build leaves
  // that header out, and so has no window settings either.
  engine::declarePresentSettings(settings);
#endif
  declareMenuSettings(settings);
  declareFpsDisplaySettings(settings);
  HouseLoot::declareSettings(settings);
  declareGuardsSettings(settings);
}

void installEverySceneObjects(engine::World& world) {
  installFpsDisplay(world);
  installSaveHeldNotice(world);
}

}  // namespace heist
