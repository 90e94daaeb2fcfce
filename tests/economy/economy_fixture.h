// A world with the economy's types and everything the level stands on, an empty
// "BlackMarket" scene loaded, and helpers for the settings store, the analytics log and the
// objects the shops show and hide.
#pragma once

#include <string>

#include "economy/economy_types.h"
#include "level/level_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace heist::fixture {

inline void registerEconomyWorld(engine::TypeRegistry& r) {
  registerLevelWorld(r);
  registerEconomyTypes(r);
}

class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() : w(registerEconomyWorld) {
    w->prefs().setInt("PrivacyPolicySet", 1);  // the player accepted: ads and analytics run
    scenes.add("BlackMarket", [](engine::World&) {});
    w->setSceneProvider(&scenes);
    std::string error;
    EXPECT_TRUE(w->loadSceneNow("BlackMarket", &error)) << error;
  }

  engine::GameObject* obj(const std::string& name, engine::GameObject* parent = nullptr,
                          bool active = true) {
    engine::GameObject* o = w->createObject(name, parent);
    o->setActive(active);
    return o;
  }
  engine::Text* text(const std::string& name) { return obj(name)->addComponent<engine::Text>(); }
  // A button with a child label, as the scenes make them.
  engine::GameObject* button(const std::string& name) {
    engine::GameObject* b = obj(name);
    b->addComponent<engine::Button>();
    obj("Label", b)->addComponent<engine::Text>();
    return b;
  }
  int pref(std::string_view key) { return w->prefs().getInt(key, 0); }
  void setPref(std::string_view key, int v) { w->prefs().setInt(key, v); }
  int events(const std::string& line) { return w->system<engine::sdk::AnalyticsLog>().count(line); }
  static std::string resource(const char* flow, int amount, const std::string& itemType) {
    return std::string("ga resource ") + flow + " \"Currency\" " + std::to_string(amount) + " \"" +
           itemType + "\" \"Coins\"";
  }
  void frames(int n) { w.frames(n); }
  void seconds(double s) { w.seconds(s); }

  engine::sdk::fixture::SdkWorld w;
  engine::CodeScenes scenes;
};

}  // namespace heist::fixture
