// A world with every library the level stands on, an empty "CareerMode" scene loaded, and
// the static instances reset around each test. Helpers build the kit's interaction object,
// pickups and the heads-up display pieces the level looks up by name and tag.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "fixture/game_world_test.h"
#include "level/inter.h"
#include "level/level_types.h"
#include "level/texts.h"
#include "level/timer.h"
#include "level/wintrigger.h"
#include "platform/kits/interaction_manager.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/pickup.h"
#include "shell/gamemanager.h"
#include "shell/shell_types.h"
#include "world/lp_demo_player.h"
#include "world/world_types.h"

namespace heist::fixture {

// The level's own libraries, after the shared ones.
inline void registerLevelTypesOnly(engine::TypeRegistry& r) {
  registerShellTypes(r);
  registerWorldTypes(r);
  registerLevelTypes(r);
}

inline void registerLevelWorld(engine::TypeRegistry& r) {
  registerGameWorld(r);
  registerLevelTypesOnly(r);
}

class LevelTest : public GameWorldTest {
 protected:
  explicit LevelTest(const char* scene = "CareerMode") : GameWorldTest(registerLevelTypesOnly) {
    w->prefs().setInt("PrivacyPolicySet", 1);  // the player accepted: analytics may be sent
    addBuiltScene(scene);
    scenes.add("MainMenu", [](engine::World&) {});
    loadNow(scene);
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
};

}  // namespace heist::fixture
