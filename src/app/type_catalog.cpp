#include "app/type_catalog.h"

#include "app/demo_counter.h"
#include "maps/map_compiler.h"
#include "platform/engine/engine_settings.h"

// Each library registers its own types; a library that is not part of this build yet is
// skipped. The order is the dependency order: a base type is registered before its users.
#if __has_include("platform/ui/ui_types.h")
#include "platform/ui/ui_types.h"
#define HEIST_HAS_UI 1
#endif
#if __has_include("platform/audio/audio_types.h")
#include "platform/audio/audio_types.h"
#define HEIST_HAS_AUDIO 1
#endif
#if __has_include("platform/anim/anim_types.h")
#include "platform/anim/anim_types.h"
#define HEIST_HAS_ANIM 1
#endif
#if __has_include("platform/physics/physics_types.h")
#include "platform/physics/physics_types.h"
#define HEIST_HAS_PHYSICS 1
#endif
#if __has_include("platform/nav/nav_types.h")
#include "platform/nav/nav_types.h"
#define HEIST_HAS_NAV 1
#endif
#if __has_include("platform/render/render_types.h")
#include "platform/render/render_types.h"
#define HEIST_HAS_RENDER 1
#endif
#if __has_include("platform/data/level_map_types.h")
#include "platform/data/level_map_types.h"
#define HEIST_HAS_LEVEL_MAPS 1
#endif
#if __has_include("platform/kits/kits_types.h")
#include "platform/kits/kits_types.h"
#define HEIST_HAS_KITS 1
#endif
#if __has_include("platform/sdk/sdk_types.h")
#include "platform/sdk/sdk_settings.h"
#include "platform/sdk/sdk_types.h"
#define HEIST_HAS_SDK 1
#endif
#if __has_include("analytics/analytics_types.h")
#include "analytics/analytics_types.h"
#define HEIST_HAS_ANALYTICS 1
#endif
#if __has_include("ads/ads_types.h")
#include "ads/ads_types.h"
#define HEIST_HAS_ADS 1
#endif
#if __has_include("shell/shell_types.h")
#include "shell/shell_types.h"
#define HEIST_HAS_SHELL 1
#endif
#if __has_include("shell/menu_types.h")
#include "shell/menu_types.h"
#define HEIST_HAS_MENU 1
#endif
#if __has_include("level/level_types.h")
#include "level/level_types.h"
#define HEIST_HAS_LEVEL 1
#endif
#if __has_include("world/world_types.h")
#include "world/fps_display.h"
#include "world/house_loot.h"
#include "world/world_types.h"
#define HEIST_HAS_WORLD 1
#endif
#if __has_include("level/hints_types.h")
#include "level/hints_types.h"
#define HEIST_HAS_HINTS 1
#endif
#if __has_include("guards/guards_types.h")
#include "guards/guards_types.h"
#define HEIST_HAS_GUARDS 1
#endif
#if __has_include("locks/locks_types.h")
#include "locks/locks_types.h"
#define HEIST_HAS_LOCKS 1
#endif
#if __has_include("economy/economy_types.h")
#include "economy/economy_types.h"
#define HEIST_HAS_ECONOMY 1
#endif
#if __has_include("safehouse/safehouse_types.h")
#include "safehouse/safehouse_types.h"
#define HEIST_HAS_SAFEHOUSE 1
#endif
#if !defined(HEIST_NO_PRESENT) && __has_include("platform/present/game_window.h")
#include "platform/present/game_window.h"
#define HEIST_HAS_PRESENT 1
#endif

namespace heist {

void registerAllTypes(engine::TypeRegistry& registry) {
  engine::registerEngineTypes(registry);
#ifdef HEIST_HAS_UI
  engine::registerUiTypes(registry);
#endif
#ifdef HEIST_HAS_AUDIO
  engine::registerAudioTypes(registry);
#endif
#ifdef HEIST_HAS_ANIM
  engine::registerAnimTypes(registry);
#endif
#ifdef HEIST_HAS_PHYSICS
  engine::registerPhysicsTypes(registry);
#endif
#ifdef HEIST_HAS_NAV
  engine::registerNavTypes(registry);
#endif
#ifdef HEIST_HAS_RENDER
  engine::registerRenderTypes(registry);
#endif
#ifdef HEIST_HAS_LEVEL_MAPS
  engine::registerLevelMapTypes(registry);
#endif
  // The mission setups compile their maps with the game's compiler.
  heist::installMissionMapCompiler(registry);
#ifdef HEIST_HAS_KITS
  engine::registerKitsTypes(registry);
#endif
#ifdef HEIST_HAS_SDK
  engine::sdk::registerSdkTypes(registry);
#endif
#ifdef HEIST_HAS_ANALYTICS
  registerAnalyticsTypes(registry);
#endif
#ifdef HEIST_HAS_ADS
  registerAdsTypes(registry);
#endif
#ifdef HEIST_HAS_SHELL
  registerShellTypes(registry);
#endif
#ifdef HEIST_HAS_MENU
  registerMenuTypes(registry);
#endif
#ifdef HEIST_HAS_LEVEL
  registerLevelTypes(registry);
#endif
#ifdef HEIST_HAS_WORLD
  registerWorldTypes(registry);
#endif
#ifdef HEIST_HAS_HINTS
  registerHintsTypes(registry);
#endif
#ifdef HEIST_HAS_GUARDS
  registerGuardsTypes(registry);
#endif
#ifdef HEIST_HAS_LOCKS
  registerLocksTypes(registry);
#endif
#ifdef HEIST_HAS_ECONOMY
  registerEconomyTypes(registry);
#endif
#ifdef HEIST_HAS_SAFEHOUSE
  registerSafehouseTypes(registry);
#endif
  registry.component<DemoCounter>("DemoCounter")
      .field("ticks", &DemoCounter::ticks)
      .field("presses", &DemoCounter::presses)
      .field("rang", &DemoCounter::rang)
      .field("ringDelay", &DemoCounter::ringDelay)
      .field("label", &DemoCounter::label)
      .op("Press", &DemoCounter::Press)
      .op("Ring", &DemoCounter::Ring);
  registry.component<StartupJump>("StartupJump").field("scene", &StartupJump::scene);
}

void declareAllSettings(engine::Settings& settings) {
  engine::declareEngineSettings(settings);
  settings.declare("assets-dir", HEIST_ASSETS_DIR,
                   "the folder of scenes, templates and asset definitions");
#ifdef HEIST_HAS_SDK
  engine::sdk::declareSdkSettings(settings);
#endif
#ifdef HEIST_HAS_KITS
  engine::declareKitsSettings(settings);
#endif
#ifdef HEIST_HAS_PRESENT
  engine::declarePresentSettings(settings);
#endif
#ifdef HEIST_HAS_MENU
  declareMenuSettings(settings);
#endif
#ifdef HEIST_HAS_WORLD
  declareFpsDisplaySettings(settings);
  HouseLoot::declareSettings(settings);
#endif
#ifdef HEIST_HAS_GUARDS
  declareGuardsSettings(settings);
#endif
}

void installEverySceneObjects(engine::World& world) {
#ifdef HEIST_HAS_WORLD
  installFpsDisplay(world);
#else
  (void)world;
#endif
}

}  // namespace heist
