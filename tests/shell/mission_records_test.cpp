// The mission records and the saturating key sums.
#include <gtest/gtest.h>

#include <limits>

#include "platform/data/code_scenes.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "shell/gamemanager.h"
#include "shell/progress_counter.h"
#include "shell/progress_keys.h"
#include "shell/shell_types.h"

namespace heist {
namespace {

// Checks that saturatingAdd holds its sum at either end of int, and that gamemanager keeps stars
// and mission openings in the world's settings under prefix-and-number keys. The fixture registers
// the shell types and gives the world a scene list built from code. Tests of the keys attach a
// gamemanager to an object directly, while the test of the single instance loads two scenes and
// steps frames between its checks.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingAdd, StaysInsideTheIntRange) {
  struct Case {
    int value;
    // Wider than value so that a case can pass a sum no int holds, such as kMax * 200.
    std::int64_t delta;
    int want;
  } cases[] = {
      {0, 600, 600},
      {kMax - 10, 600, kMax},                  // a big balance does not wrap negative
      {kMax, std::int64_t{kMax} * 200, kMax},  // nor does a huge carried-cash sum
      {kMin + 5, -10, kMin},
      {-5, std::numeric_limits<std::int64_t>::min(), kMin},
      {100, -300, -200},
  };
  // The row of -5 plus the lowest 64-bit number would overflow even a 64-bit sum, so widening
  // value alone is not enough to reach kMin.
  for (const Case& c : cases)
    EXPECT_EQ(saturatingAdd(c.value, c.delta), c.want) << c.value << " + " << c.delta;
}

class Records : public ::testing::Test {
 protected:
  Records() {
    registerShellTypes(reg);
    world.log().setEcho(false);
    world.setSceneProvider(&scenes);
  }
  gamemanager* addRecords(const char* objectName) {
    return world.createObject(objectName)->addComponent<gamemanager>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0 / 60);
  }
  // Declared before world, which is constructed from it: members are built in declaration order
  // and destroyed in reverse.
  engine::TypeRegistry reg;
  engine::World world{reg};
  engine::CodeScenes scenes;
};

TEST_F(Records, KeysArePrefixAndDecimalNumber) {
  gamemanager* g = addRecords("Records");
  // A mission with no stored key reads as 0, which means not open.
  EXPECT_EQ(g->getOwnLevel(4), 0);
  g->setStars(3, 2);
  g->setOwnLevel(12, 1);
  EXPECT_EQ(g->getLevelStar(3), 2);
  EXPECT_EQ(world.prefs().getInt("star3"), 2);
  EXPECT_EQ(world.prefs().getInt("OwnLevel12"), 1);
  EXPECT_FALSE(world.prefs().hasKey("OwnLevel012"));
  EXPECT_EQ(keys::numbered(keys::StarPrefix, 0), "star0");
}

TEST_F(Records, ByNameWithAPairArgument) {
  gamemanager* g = addRecords("Records");
  std::string error;
  ASSERT_TRUE(reg.call(*g, "setStars", engine::Value(engine::ValueList{5, 3}), error)) << error;
  EXPECT_EQ(world.prefs().getInt("star5"), 3);
  // A single number is not enough: refused with one log line, nothing written.
  ASSERT_TRUE(reg.call(*g, "setOwnLevel", engine::Value(4), error));
  // The call by name still returns true for a refused argument, so the refusal shows only in the
  // untouched key and the log.
  EXPECT_FALSE(world.prefs().hasKey("OwnLevel4"));
  EXPECT_TRUE(world.log().contains("shell: setOwnLevel needs [mission, value]"));
}

TEST_F(Records, FirstInstanceSurvivesAndLaterCopiesRemoveThemselves) {
  scenes.add("A", [](engine::World& w) {
    w.createObject("Interaction")->setTag("Int");
    w.createObject("Records")->addComponent<gamemanager>();
  });
  scenes.add("B",
             [](engine::World& w) { w.createObject("Records copy")->addComponent<gamemanager>(); });
  ASSERT_TRUE(world.loadSceneNow("A"));
  frames(2);
  gamemanager* first = gamemanager::instance.get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->intertaction);
  EXPECT_EQ(first->intertaction->name(), "Interaction");

  // The load and the copy's removal of itself are given three frames to finish before the checks
  // below.
  ASSERT_TRUE(world.loadScene("B"));
  frames(3);
  EXPECT_EQ(gamemanager::instance.get(), first);
  EXPECT_EQ(world.findObjectsOfType<gamemanager>().size(), 1u);
  EXPECT_TRUE(world.objectsNamed("Records copy").empty());
  // The object was made by scene A, so finding it here shows that it outlived the change of scene.
  EXPECT_FALSE(world.objectsNamed("Records").empty());
  // Looked up once, at the first start: the interaction object went with scene A.
  EXPECT_FALSE(first->intertaction);
}

}  // namespace
}  // namespace heist
