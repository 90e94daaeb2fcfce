// Sums of the settings store at the edge of the 32-bit range: every place that adds to a
// stored value stays at the edge instead of wrapping to the other end.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "ads/admanager.h"
#include "app/demo_counter.h"
#include "app/type_catalog.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/rate_popup.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct OverflowWorld : ::testing::Test {
  OverflowWorld() {
    heist::registerAllTypes(registry);
    world = std::make_unique<engine::World>(registry);
    world->log().setEcho(false);
    heist::declareAllSettings(world->settings());
  }
  engine::GameObject* object() { return world->createObject("Thing"); }
  engine::TypeRegistry registry;
  std::unique_ptr<engine::World> world;
};

TEST_F(OverflowWorld, EverySumOfTheStoreSaturates) {
  struct Case {
    const char* what;
    const char* key;
    int before;
    std::function<void(OverflowWorld&)> act;
    int after;
  };
  const Case cases[] = {
      {"daily reward at a huge balance", "Coins", kMax - 47,
       [](OverflowWorld& t) {
         t.object()->addComponent<heist::admanager>()->CalandarButtonClicked(1, 100, "");
       },
       kMax},
      {"daily reward of a negative value at the bottom", "Coins", kMin + 3,
       [](OverflowWorld& t) {
         t.object()->addComponent<heist::admanager>()->CalandarButtonClicked(1, -100, "");
       },
       kMin},
      {"rate popup's launch count", "kitRateLaunches", kMax,
       [](OverflowWorld& t) {
         t.object()->addComponent<engine::RatePopup>();
         t.world->step(1.0f / 60);  // Start counts the launch
       },
       kMax},
      {"rate popup's \"later\" at the last launch", "kitRateNextAt", 0,
       [](OverflowWorld& t) {
         t.world->prefs().setInt("kitRateLaunches", kMax - 1);
         t.object()->addComponent<engine::RatePopup>()->Later();
       },
       kMax},
      {"demo counter's presses", "DemoPresses", kMax,
       [](OverflowWorld& t) {
         auto* c = t.object()->addComponent<heist::DemoCounter>();
         t.world->step(1.0f / 60);  // Start reads the stored count
         c->Press();
       },
       kMax},
  };
  for (const Case& c : cases) {
    world->prefs().setInt(c.key, c.before);
    c.act(*this);
    EXPECT_EQ(world->prefs().getInt(c.key), c.after) << c.what;
  }
}

// A launch count held at the top still asks: the popup does not go quiet for good.
TEST_F(OverflowWorld, TheRatePopupStillAsksAtTheTopOfTheCount) {
  world->prefs().setInt("kitRateLaunches", kMax);
  auto* popup = object()->addComponent<engine::RatePopup>();
  world->step(1.0f / 60);
  popup->Show();
  EXPECT_TRUE(popup->showing());
}

}  // namespace
