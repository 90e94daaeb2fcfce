#include <fstream>

#include "kits_fixture.h"
#include "platform/kits/atomic_file.h"

namespace engine::testing {
namespace {

using SaveLoadTest = KitsFixture;

TEST_F(SaveLoadTest, ASavedGameComesBackWithPlaceFacingInventoryAndRemovedPickups) {
  EXPECT_FALSE(saver().savedGameExists());
  inventory().pickUp(*obj("Ring"));
  world->destroy(obj("Tv"));  // sold or otherwise gone
  frames(1);
  player().teleport({4, 0, -2});
  player().setView(135, -20);
  ASSERT_TRUE(saver().saveGame());
  EXPECT_TRUE(saver().savedGameExists());
  EXPECT_FALSE(std::filesystem::exists(saver().savedGamePath().string() + ".tmp"));

  // Somewhere else, then back through the saved game.
  world->loadScene("Other");
  frames(2);
  ASSERT_EQ(world->activeSceneName(), "Other");
  ASSERT_TRUE(world->loadSceneNow("Level"));  // a fresh level with its own SaveLoadManager
  frames(1);
  ASSERT_TRUE(saver().loadGame());
  frames(3);
  ASSERT_EQ(world->activeSceneName(), "Level");
  Vec3 p = world->findWithTag("Player")->transform().position();
  EXPECT_NEAR(p.x, 4, 0.05f);
  EXPECT_NEAR(p.z, -2, 0.05f);
  EXPECT_NEAR(player().yaw(), 135, 0.01f);
  EXPECT_NEAR(player().pitch(), -20, 0.01f);
  EXPECT_EQ(names(), "Ring");
  EXPECT_EQ(any("Tv"), nullptr);
  EXPECT_NE(obj("Laptop"), nullptr);

  // Saving again keeps the removal that came from the loaded game.
  ASSERT_TRUE(saver().saveGame());
  std::string text, error;
  ASSERT_TRUE(kits::readWholeFile(saver().savedGamePath(), text, error));
  EXPECT_NE(text.find("Room/Tv"), std::string::npos);
}

// The keys a game saves with it (the career's mission) are written back before its scene
// loads, so the scene builds what was being played; a file without them loads as before.
TEST_F(SaveLoadTest, SavedKeysComeBackBeforeTheSceneLoads) {
  world->prefs().setInt("Mission", 4);
  ASSERT_TRUE(saver().saveGame({{"Mission", 4}}));
  EXPECT_EQ(saver().savedScene(), "Level");
  world->prefs().setInt("Mission", 9);  // another mission chosen meanwhile
  ASSERT_TRUE(saver().loadGame());
  EXPECT_EQ(world->prefs().getInt("Mission"), 4);
  frames(3);
  EXPECT_TRUE(saver().restored());
  ASSERT_TRUE(saver().saveGame());
  world->prefs().setInt("Mission", 9);
  ASSERT_TRUE(saver().loadGame());
  EXPECT_EQ(world->prefs().getInt("Mission"), 9);
}

TEST_F(SaveLoadTest, ADamagedSavedGameIsRefusedAndANewGameIsStillPossible) {
  const char* damaged[] = {
      "",                                                // empty (a crash mid-write)
      "{\"version\": 1, \"scene\": \"Level\", \"posit",  // cut short
      "{\"version\": 2, \"scene\": \"Level\"}",          // another version
      "{\"version\": 1, \"scene\": \"Level\", \"position\": [1, 2], \"yaw\": 0, \"pitch\": 0, "
      "\"inventory\": [], \"removed\": []}",  // a bad position
      "{\"version\": 1, \"scene\": \"Nowhere\", \"position\": [0, 0, 0], \"yaw\": 0, "
      "\"pitch\": 0, \"inventory\": [], \"removed\": []}",  // a scene that does not exist
      "{\"version\": 1, \"scene\": \"Level\", \"position\": [0, 0, 0], \"yaw\": 0, "
      "\"pitch\": 0, \"inventory\": [{\"path\": 3}], \"removed\": []}",  // a bad item
      "{\"version\": 1, \"scene\": \"Level\", \"position\": [0, 0, 0], \"yaw\": 0, "
      "\"pitch\": 0, \"inventory\": [], \"removed\": [], \"keys\": {\"Mission\": 1e12}}",  // too
                                                                                           // big
      "{\"version\": 1, \"scene\": \"Level\", \"position\": [0, 0, 0], \"yaw\": 0, "
      "\"pitch\": 0, \"inventory\": [], \"removed\": [], \"keys\": [1]}",  // not an object
      // Numbers checked in the type they are kept in: a yaw beyond a float would be infinite
      // (the player could not walk), a version of 2^32 + 1 would read as 1.
      "{\"version\": 1, \"scene\": \"Level\", \"position\": [0, 0, 0], \"yaw\": 1e300, "
      "\"pitch\": 0, \"inventory\": [], \"removed\": []}",
      "{\"version\": 4294967297, \"scene\": \"Level\", \"position\": [0, 0, 0], \"yaw\": 0, "
      "\"pitch\": 0, \"inventory\": [], \"removed\": []}",
      "{\"version\": 1, \"scene\": \"Level\", \"position\": [0, 0, 0], \"yaw\": 0, "
      "\"pitch\": 1e400, \"inventory\": [], \"removed\": []}",
  };
  std::vector<std::string> contents(std::begin(damaged), std::end(damaged));
  contents.push_back(std::string(5000, '[') + std::string(5000, ']'));  // nesting thousands deep
  for (const std::string& content : contents) {
    SCOPED_TRACE(content.substr(0, 80));
    world->log().clear();
    { std::ofstream(saver().savedGamePath(), std::ios::binary) << content; }
    EXPECT_FALSE(saver().loadGame());
    EXPECT_TRUE(world->log().contains("kits: saved game refused"));
    EXPECT_TRUE(world->log().contains(saver().savedGamePath().filename().string()))
        << "the refused file is named";
    frames(1);
    EXPECT_EQ(world->activeSceneName(), "Level");
    std::string error;
    EXPECT_TRUE(saver().startNewGame(error)) << error;
    EXPECT_FALSE(std::filesystem::exists(saver().savedGamePath()));
  }
}

TEST_F(SaveLoadTest, NewGameReportsWhyItCannotDiscardTheSavedGame) {
  // A data folder that cannot exist: its parent is a plain file.
  std::filesystem::create_directories(dataDir);
  { std::ofstream(dataDir / "plain") << "x"; }
  world->app().setDataPath(dataDir / "plain" / "data");
  std::string error;
  EXPECT_FALSE(saver().startNewGame(error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(saver().saveGame());
}

TEST_F(SaveLoadTest, ChangeSceneAndRemoveAllPickups) {
  inventory().pickUp(*obj("Ring"));
  saver().removeAllPickups();
  frames(1);
  for (const char* name : {"Laptop", "Ring", "Tv"}) EXPECT_EQ(any(name), nullptr) << name;
  EXPECT_TRUE(inventory().items().empty());

  saver().changeScene(1);
  frames(1);
  EXPECT_EQ(world->activeSceneName(), "Other");
}

TEST(AtomicFile, ReplaceLeavesNoTemporaryAndKeepsTheOldFileOnFailure) {
  auto dir = std::filesystem::temp_directory_path() / "heist_kits_atomic";
  std::filesystem::remove_all(dir);
  std::string error, text;
  ASSERT_TRUE(kits::writeFileAtomically(dir / "f.json", "one", error)) << error;
  ASSERT_TRUE(kits::writeFileAtomically(dir / "f.json", "two", error)) << error;
  ASSERT_TRUE(kits::readWholeFile(dir / "f.json", text, error));
  EXPECT_EQ(text, "two");
  EXPECT_FALSE(std::filesystem::exists(dir / "f.json.tmp"));
  // A folder where the file should be: the rename fails and says so.
  std::filesystem::create_directories(dir / "d.json" / "inside");
  EXPECT_FALSE(kits::writeFileAtomically(dir / "d.json", "three", error));
  EXPECT_NE(error.find("d.json"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "d.json.tmp"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
