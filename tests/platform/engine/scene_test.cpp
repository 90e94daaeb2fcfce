#include <gtest/gtest.h>

#include "test_support.h"

using namespace enginetest;
using engine::GameObject;

namespace {

// Keeps itself across scene loads and refuses a second copy of itself, as the game's
// long-lived managers do.
struct Keeper : engine::Component {
  static engine::Ref<Keeper> instance;
  int awakes = 0;
  void Awake() override {
    if (instance && instance.get() != this) {
      world().destroy(&gameObject());
      return;
    }
    instance = this;
    world().dontDestroyOnLoad(&gameObject());
    ++awakes;
  }
};
engine::Ref<Keeper> Keeper::instance;

struct KeeperScenes : ::testing::Test {
  TestWorld t;
  void SetUp() override {
    Keeper::instance.reset();
    t.scenes.add("First", [](engine::World& w) {
      w.createObject("Manager")->addComponent<Keeper>();
      w.createObject("FirstOnly");
    });
    t.scenes.add("Second", [](engine::World& w) { w.createObject("SecondOnly"); });
  }
  void TearDown() override { Keeper::instance.reset(); }
};

}  // namespace

TEST_F(KeeperScenes, SurvivingObjectStaysAndACopyIsRefused) {
  auto& w = t.w();
  ASSERT_TRUE(w.loadSceneNow("First"));
  Keeper* keeper = Keeper::instance.get();
  ASSERT_NE(keeper, nullptr);
  EXPECT_TRUE(w.loadScene(1));  // by build index, at the end of the frame
  EXPECT_EQ(w.activeSceneName(), "First");
  t.frames(1);
  EXPECT_EQ(w.activeSceneName(), "Second");
  EXPECT_EQ(w.find("FirstOnly"), nullptr);
  EXPECT_NE(w.find("SecondOnly"), nullptr);
  EXPECT_EQ(Keeper::instance.get(), keeper);

  // Back to the first scene: its own Manager is a copy and removes itself.
  EXPECT_TRUE(w.loadScene("First"));
  t.frames(2);
  EXPECT_EQ(Keeper::instance.get(), keeper);
  EXPECT_EQ(w.objectsNamed("Manager").size(), 1u);
  EXPECT_EQ(keeper->awakes, 1);

  w.reloadScene();
  t.frames(1);
  EXPECT_EQ(w.activeSceneName(), "First");
  EXPECT_NE(w.find("FirstOnly"), nullptr);
}

TEST_F(KeeperScenes, UnknownScenesAreRefused) {
  auto& w = t.w();
  ASSERT_TRUE(w.loadSceneNow("First"));
  EXPECT_FALSE(w.loadScene("Nowhere"));
  EXPECT_FALSE(w.loadScene(7));
  t.frames(1);
  EXPECT_EQ(w.activeSceneName(), "First");
}
