// A world with every library the level stands on, an empty "CareerMode" scene loaded, and
// the static instances reset around each test. Helpers build the kit's interaction object,
// pickups and the heads-up display pieces the level looks up by name and tag.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ads/ad_applovin_admob.h"
#include "ads/ad_manager.h"
#include "ads/ads_types.h"
#include "analytics/analytics_types.h"
#include "analytics/fb_analytics.h"
#include "level/inter.h"
#include "level/level_types.h"
#include "level/texts.h"
#include "level/timer.h"
#include "level/wintrigger.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/data/code_scenes.h"
#include "platform/kits/interaction_manager.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/kits_types.h"
#include "platform/kits/pickup.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/sdk_world.h"
#include "platform/ui/ui_types.h"
#include "shell/gamemanager.h"
#include "shell/shell_types.h"
#include "world/lp_demo_player.h"
#include "world/world_types.h"

namespace heist::fixture {

inline void registerLevelWorld(engine::TypeRegistry& r) {
  engine::registerUiTypes(r);
  engine::registerAudioTypes(r);
  engine::registerAnimTypes(r);
  engine::registerPhysicsTypes(r);
  engine::registerRenderTypes(r);
  engine::registerKitsTypes(r);
  registerAnalyticsTypes(r);
  registerAdsTypes(r);
  registerShellTypes(r);
  registerWorldTypes(r);
  registerLevelTypes(r);
}

inline void resetLevelStatics() {
  inter::instance.reset();
  wintrigger::instance.reset();
  Timer::instance.reset();
  Texts::instance.reset();
  gamemanager::instance.reset();
  LPDemoPlayer::instance.reset();
  engine::InteractionManager::instance.reset();
  FBAnalytics::Instance.reset();
  AD_AppLovin_Admob::Singleton.reset();
  AdManager::IsListenerAdded = false;
}

class LevelTest : public ::testing::Test {
 protected:
  explicit LevelTest(const char* scene = "CareerMode") : w(registerLevelWorld) {
    resetLevelStatics();
    w->prefs().setInt("PrivacyPolicySet", 1);  // the player accepted: analytics may be sent
    scenes.add(scene, [this](engine::World&) {
      if (build) build();
    });
    scenes.add("MainMenu", [](engine::World&) {});
    w->setSceneProvider(&scenes);
    std::string error;
    EXPECT_TRUE(w->loadSceneNow(scene, &error)) << error;
  }
  ~LevelTest() override { resetLevelStatics(); }

  engine::GameObject* obj(const std::string& name, engine::GameObject* parent = nullptr,
                          const std::string& tag = "") {
    engine::GameObject* o = w->createObject(name, parent);
    if (!tag.empty()) o->setTag(tag);
    return o;
  }
  // The kit's interaction object with its inventory and drop marker.
  engine::InventoryManager* interaction() {
    engine::GameObject* o = obj("Interaction", nullptr, "Int");
    obj("ObjectInInventoryPosition", o);
    o->addComponent<engine::InteractionManager>();
    return o->addComponent<engine::InventoryManager>();
  }
  engine::GameObject* item(const std::string& name) {
    engine::GameObject* o = obj(name);
    o->addComponent<engine::Pickup>();
    return o;
  }
  void hold(engine::InventoryManager* inv, std::initializer_list<const char*> names) {
    for (const char* n : names) ASSERT_TRUE(inv->pickUp(*item(n))) << n;
  }
  int pref(std::string_view key) { return w->prefs().getInt(key, 0); }
  void setPref(std::string_view key, int v) { w->prefs().setInt(key, v); }
  int events(const std::string& line) { return w->system<engine::sdk::AnalyticsLog>().count(line); }
  void frames(int n) { w.frames(n); }
  void seconds(double s) { w.seconds(s); }

  engine::sdk::fixture::SdkWorld w;
  engine::CodeScenes scenes;
  std::function<void()> build;  // what a reload of the scene builds
};

}  // namespace heist::fixture
