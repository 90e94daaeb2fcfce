// A world with the menu's libraries, a scene list in the game's order (Startup, MainMenu,
// CareerMode, then spare scenes) built from code, and the static instances reset around
// each test. `build` fills the scene that a test loads; loads change `loaded`.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "fixture/game_world_test.h"
#include "level/level_types.h"
#include "level/texts.h"
#include "platform/ui/rect_transform.h"
#include "shell/gamemanager.h"
#include "shell/menu_types.h"
#include "shell/mission_select.h"
#include "shell/scroll_rect_ensure_visible.h"
#include "shell/shell_types.h"

namespace heist::fixture {

// The menu's own libraries, after the shared ones.
inline void registerMenuTypesOnly(engine::TypeRegistry& r) {
  registerShellTypes(r);
  registerLevelTypes(r);
  registerMenuTypes(r);
}

class MenuTest : public GameWorldTest {
 protected:
  MenuTest() : GameWorldTest(registerMenuTypesOnly) {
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

  void load(const std::string& name) {
    std::string error;
    ASSERT_TRUE(w->loadSceneNow(name, &error)) << error;
  }
  // A user-interface object with a rectangle of the given size.
  engine::RectTransform* rect(const std::string& name, engine::GameObject* parent,
                              engine::Vec2 size) {
    auto* rt = obj(name, parent)->addComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  std::map<std::string, std::function<void()>> builders;  // by scene name
  std::string loaded;                                     // the scene built last
};

}  // namespace heist::fixture
