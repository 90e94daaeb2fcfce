// A world with the menu's libraries, a scene list in the game's order (Startup, MainMenu,
// CareerMode, then spare scenes) built from code, and the static instances reset around
// each test. `build` fills the scene that a test loads; loads change `loaded`.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ad_applovin_admob.h"
#include "ads/ad_manager.h"
#include "ads/ads_types.h"
#include "analytics/analytics_types.h"
#include "analytics/fb_analytics.h"
#include "level/level_types.h"
#include "level/texts.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/data/code_scenes.h"
#include "platform/kits/kits_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/sdk_world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"
#include "shell/gamemanager.h"
#include "shell/menu_types.h"
#include "shell/mission_select.h"
#include "shell/scroll_rect_ensure_visible.h"
#include "shell/shell_types.h"

namespace heist::fixture {

inline void registerMenuWorld(engine::TypeRegistry& r) {
  engine::registerUiTypes(r);
  engine::registerAudioTypes(r);
  engine::registerAnimTypes(r);
  engine::registerPhysicsTypes(r);
  engine::registerRenderTypes(r);
  engine::registerKitsTypes(r);
  registerAnalyticsTypes(r);
  registerAdsTypes(r);
  registerShellTypes(r);
  registerLevelTypes(r);
  registerMenuTypes(r);
}

inline void resetMenuStatics() {
  gamemanager::instance.reset();
  MissionSelect::instance.reset();
  ScrollRectEnsureVisible::instance.reset();
  Texts::instance.reset();
  FBAnalytics::Instance.reset();
  AD_AppLovin_Admob::Singleton.reset();
  AdManager::IsListenerAdded = false;
}

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : w(registerMenuWorld) {
    resetMenuStatics();
    engine::declareKitsSettings(w->settings());
    declareMenuSettings(w->settings());
    for (const char* name :
         {"Startup", "MainMenu", "CareerMode", "Free mode", "BlackMarket", "Safehouse"})
      scenes.add(name, [this, name](engine::World&) {
        loaded = name;
        if (auto it = builders.find(name); it != builders.end()) it->second();
      });
    w->setSceneProvider(&scenes);
  }
  ~MenuTest() override { resetMenuStatics(); }

  void load(const std::string& name) {
    std::string error;
    ASSERT_TRUE(w->loadSceneNow(name, &error)) << error;
  }
  engine::GameObject* obj(const std::string& name, engine::GameObject* parent = nullptr) {
    return w->createObject(name, parent);
  }
  // A user-interface object with a rectangle of the given size.
  engine::RectTransform* rect(const std::string& name, engine::GameObject* parent,
                              engine::Vec2 size) {
    auto* rt = obj(name, parent)->addComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  int pref(std::string_view key) { return w->prefs().getInt(key, 0); }
  void setPref(std::string_view key, int v) { w->prefs().setInt(key, v); }
  int events(const std::string& line) { return w->system<engine::sdk::AnalyticsLog>().count(line); }
  void frames(int n) { w.frames(n); }
  void seconds(double s) { w.seconds(s); }

  engine::sdk::fixture::SdkWorld w;
  engine::CodeScenes scenes;
  std::map<std::string, std::function<void()>> builders;  // by scene name
  std::string loaded;                                     // the scene built last
};

}  // namespace heist::fixture
