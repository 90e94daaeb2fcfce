#include <gtest/gtest.h>

#include "test_support.h"

using namespace enginetest;
using engine::GameObject;

namespace {

// Keeps itself across scene loads and refuses a second copy of itself, as the game's
// long-lived managers do.
struct Keeper : engine::Component {
  static inline engine::InstanceSlot<Keeper> instance;
  int awakes = 0;
  Keeper* seenInUpdate = nullptr;
  void Update() override { seenInUpdate = instance.get(); }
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

struct KeeperScenes : ::testing::Test {
  TestWorld t;
  void SetUp() override { addScenes(t); }
  static void addScenes(TestWorld& to) {
    to.scenes.add("First", [](engine::World& w) {
      w.createObject("Manager")->addComponent<Keeper>();
      w.createObject("FirstOnly");
    });
    to.scenes.add("Second", [](engine::World& w) { w.createObject("SecondOnly"); });
  }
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

// The slot belongs to the world: a new world starts with none, two worlds alive each keep
// their own, a frame reads its own world's, and a destroyed keeper reads as none.
TEST_F(KeeperScenes, EachWorldKeepsItsOwnInstance) {
  ASSERT_TRUE(t.w().loadSceneNow("First"));
  Keeper* first = Keeper::instance.get();
  ASSERT_NE(first, nullptr);

  TestWorld other;  // made last: the current world outside a frame
  EXPECT_EQ(Keeper::instance.get(), nullptr) << "a new world starts clean";
  EXPECT_EQ(Keeper::instance.in(t.w()), first);
  addScenes(other);
  ASSERT_TRUE(other.w().loadSceneNow("First"));
  Keeper* second = Keeper::instance.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << "the second world's copy is not refused by the first's";
  EXPECT_EQ(Keeper::instance.in(t.w()), first);
  EXPECT_EQ(second->awakes, 1);

  t.frames(1);
  other.frames(1);
  EXPECT_EQ(first->seenInUpdate, first) << "a frame reads its own world's slot";
  EXPECT_EQ(second->seenInUpdate, second);

  other.w().destroy(&second->gameObject());
  other.frames(1);
  EXPECT_EQ(Keeper::instance.get(), nullptr);
  EXPECT_EQ(Keeper::instance.in(t.w()), first);
}

TEST_F(KeeperScenes, AFreshWorldAfterAnotherStartsClean) {
  ASSERT_TRUE(t.w().loadSceneNow("First"));
  ASSERT_TRUE(Keeper::instance);
  t.world = std::make_unique<engine::World>(t.registry);  // the old world goes
  EXPECT_FALSE(Keeper::instance);
  t.world->setSceneProvider(&t.scenes);
  ASSERT_TRUE(t.w().loadSceneNow("First"));
  ASSERT_TRUE(Keeper::instance);
  EXPECT_EQ(Keeper::instance->awakes, 1);
}
