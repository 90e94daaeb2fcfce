// The bake cache: a setup baked once is read back by the next run that sets up the same
// geometry with the same settings, and walked on alike; a change to either bakes anew; a
// damaged or foreign file is refused with a warning, baked anew and written again whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "nav_registry.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_bake_cache.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// One run of the game: a world with the cache in `folder` and a setup of a 20 x 20 floor with
// a wall across its middle (a gap at one end), baked.
struct GameRun {
  World world{navRegistry()};
  NavMeshSurface* surface = nullptr;
  GameRun(const fs::path& folder, float wallX = 0, float radius = 0.5f) {
    world.log().setEcho(false);
    world.system<NavSystem>().setBakeCacheFolder(folder);
    GameObject* root = world.createObject("Setup");
    box(root, {0, -0.25f, 0}, {20, 0.5f, 20});
    box(root, {wallX, 1.5f, -2}, {1, 3, 16});
    surface = root->addComponent<NavMeshSurface>();
    surface->agentRadius = radius;
  }
  void box(GameObject* parent, Vec3 pos, Vec3 size) {
    GameObject* o = world.createObject("Box", parent);
    o->transform().setPosition(pos);
    o->addComponent<BoxCollider>()->size = size;
  }
  NavMesh* mesh() { return surface->navMesh(); }
  float around() { return mesh()->calculatePath({-5, 0, -5}, {5, 0, -5}).length(); }
  void written() { world.system<NavSystem>().bakeCache()->flush(); }
  bool warned() {
    for (const std::string& l : world.log().lines())
      if (l.find("[warn] nav: the baked mesh") != std::string::npos) return true;
    return false;
  }
};

struct NavCache : ::testing::Test {
  fs::path folder;
  void SetUp() override {
    folder = fs::temp_directory_path() / ("heist_nav_cache_" + std::to_string(::getpid()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  size_t files() const {
    size_t n = 0;
    if (fs::exists(folder))
      for (auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".navmesh";
    return n;
  }
};

TEST_F(NavCache, TheNextRunReadsTheMeshAndAChangedMapOrSettingBakesAnew) {
  float baked = 0;
  {
    GameRun first(folder);
    ASSERT_NE(first.mesh(), nullptr);
    EXPECT_FALSE(first.surface->lastBakeFromCache());
    baked = first.around();
    first.written();
  }
  EXPECT_EQ(files(), 1u);
  {
    GameRun again(folder);
    ASSERT_NE(again.mesh(), nullptr);
    EXPECT_TRUE(again.surface->lastBakeFromCache());
    EXPECT_FLOAT_EQ(again.around(), baked) << "the mesh read walks as the one baked";
    EXPECT_GT(again.around(), 14.0f) << "round the wall";
  }
  struct Change {
    const char* what;
    float wallX, radius;
  } changes[] = {{"the wall moved", 2.0f, 0.5f}, {"a wider agent", 0.0f, 0.7f}};
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    GameRun changed(folder, c.wallX, c.radius);
    ASSERT_NE(changed.mesh(), nullptr);
    EXPECT_FALSE(changed.surface->lastBakeFromCache());
    changed.written();
  }
  EXPECT_EQ(files(), 3u);
}

TEST_F(NavCache, ADamagedFileIsRefusedBakedAnewAndWrittenAgain) {
  fs::path file;
  float baked = 0;
  {
    GameRun first(folder);
    ASSERT_NE(first.mesh(), nullptr);
    baked = first.around();
    first.written();
  }
  for (auto& e : fs::directory_iterator(folder)) file = e.path();
  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(good.size(), 200u);
  const size_t header = 40;
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  } damages[] = {
      {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
      {"shorter than a header", [](std::string s) { return s.substr(0, 10); }},
      {"a byte of the mesh flipped",
       [](std::string s) {
         s[s.size() / 2] ^= 0x5a;
         return s;
       }},
      {"another magic word",
       [](std::string s) {
         s[0] = 'X';
         return s;
       }},
      {"empty", [](std::string) { return std::string(); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << d.apply(good);
    {
      GameRun damaged(folder);
      ASSERT_NE(damaged.mesh(), nullptr);
      EXPECT_FALSE(damaged.surface->lastBakeFromCache());
      EXPECT_TRUE(damaged.warned());
      EXPECT_FLOAT_EQ(damaged.around(), baked);
      damaged.written();
    }
    GameRun after(folder);
    ASSERT_NE(after.mesh(), nullptr);
    EXPECT_TRUE(after.surface->lastBakeFromCache()) << "written again whole";
  }
  // A file whose checksum matches but whose mesh lies about its counts: the checks before
  // Detour reads it refuse it.
  std::string forged = good;
  forged[header + 28 + 24] ^= 0x7f;  // the tile header's polygon count (after the settings)
  {
    // The checksum is FNV-1a over the payload, as the cache writes it.
    std::uint64_t h = 1469598103934665603ull;
    for (size_t i = header; i < forged.size(); ++i)
      h = (h ^ static_cast<unsigned char>(forged[i])) * 1099511628211ull;
    std::memcpy(forged.data() + 32, &h, sizeof h);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << forged;
  GameRun forgedRun(folder);
  ASSERT_NE(forgedRun.mesh(), nullptr);
  EXPECT_FALSE(forgedRun.surface->lastBakeFromCache());
  EXPECT_TRUE(forgedRun.warned());
}

}  // namespace
}  // namespace engine::test
