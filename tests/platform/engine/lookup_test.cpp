/*
 * Checks that the world's lookups by name, path, tag and type keep up as objects are deactivated,
 * renamed, retagged and destroyed.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using namespace enginetest;
using engine::GameObject;

TEST(Lookup, ByNamePathTagAndTypeFollowActivation) {
  TestWorld t;
  auto& w = t.w();
  GameObject* canvas = w.createObject("Canvas");
  GameObject* panel = w.createObject("WinPanel", canvas);
  GameObject* other = w.createObject("Other");
  // Shares its name with the panel, so a lookup has to respect the whole path, and the bare name
  // can fall back to this one once the panel is inactive.
  GameObject* decoy = w.createObject("WinPanel", other);  // same name, another branch
  panel->setTag("Panel");
  auto* counter = panel->addComponent<Counter>();

  EXPECT_EQ(w.find("Canvas/WinPanel"), panel);
  EXPECT_EQ(w.find("Other/WinPanel"), decoy);
  EXPECT_EQ(w.find("/WinPanel"), nullptr);  // rooted: not a root object
  EXPECT_EQ(w.findWithTag("Panel"), panel);
  EXPECT_EQ(w.findObjectOfType<Counter>(), counter);

  // Only the parent is switched off; the panel drops out of the lookups because activity is judged
  // through the hierarchy.
  canvas->setActive(false);
  EXPECT_EQ(w.find("Canvas/WinPanel"), nullptr);
  EXPECT_EQ(w.find("WinPanel"), decoy);
  EXPECT_EQ(w.findWithTag("Panel"), nullptr);
  EXPECT_EQ(w.findObjectOfType<Counter>(), nullptr);
  EXPECT_EQ(w.findObjectOfType<Counter>(true), counter);
  EXPECT_EQ(canvas->transform().find("WinPanel"), &panel->transform());  // inactive too

  canvas->setActive(true);
  panel->setName("LosePanel");
  EXPECT_EQ(w.find("Canvas/LosePanel"), panel);
  EXPECT_EQ(w.find("Canvas/WinPanel"), nullptr);
  panel->setTag("Untagged");
  EXPECT_TRUE(w.findGameObjectsWithTag("Panel").empty());
}

TEST(Lookup, DestroyedObjectsLeaveTheIndices) {
  TestWorld t;
  auto& w = t.w();
  for (int i = 0; i < 3; ++i) w.createObject("Loot")->addComponent<Counter>();
  EXPECT_EQ(w.findObjectsOfType<Counter>().size(), 3u);
  w.destroy(w.find("Loot"));
  // Removal is deferred to the end of a frame, so the counts are read after one.
  t.frames(1);
  EXPECT_EQ(w.findObjectsOfType<Counter>().size(), 2u);
  EXPECT_EQ(w.objectsNamed("Loot").size(), 2u);
}
