// The roofs a map gets only to be seen: over each building of a garden, over the whole of an
// indoor map, none of it with a collider.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/type_catalog.h"
#include "maps/map_compiler.h"
#include "platform/data/level_map.h"
#include "platform/data/template_library.h"
#include "platform/physics/box_collider.h"

namespace {

using engine::GameObject;

const std::string kAssets = std::string(HEIST_SOURCE_DIR) + "/assets";

// A house with a doorway and a locked room behind it, in a garden: the roof covers the house
// and its walls, not the garden, the garden's wall, the start or the exit.
const char* kGarden =
    "mission 2\ntime 200\ncell 2\nwall 3\noutdoor yes\n"
    "grid\n"
    "###########\n"
    "#,,,,,,,,,#\n"
    "#,###W###,#\n"
    "#,#.a#..#,#\n"
    "#,#..L..#,#\n"
    "#,##_####,#\n"
    "#S,,,,,E,,#\n"
    "###########\n"
    "end\nlegend\na = loot Laptop\nL = lock lock_pin\n";

class Roofs : public ::testing::Test {
 protected:
  Roofs() : registry_(makeRegistry()), world_(registry_) {
    world_.system<engine::TemplateLibrary>().setFolder(kAssets + "/templates");
  }
  static engine::TypeRegistry makeRegistry() {
    engine::TypeRegistry r;
    heist::registerAllTypes(r);
    return r;
  }
  GameObject* compile(const std::string& text) {
    engine::LevelMapParse p = engine::parseLevelMap(text, "s.map");
    EXPECT_TRUE(p.ok) << p.error;
    GameObject* root = world_.createObject("Level");
    auto r =
        heist::compileMissionMap(world_, p.map, root, &world_.system<engine::TemplateLibrary>());
    EXPECT_TRUE(r.ok) << r.error;
    return root;
  }
  std::vector<GameObject*> named(GameObject* root, const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* o : world_.objectsNamed(name))
      for (engine::Transform* t = &o->transform(); t; t = t->parent())
        if (&t->gameObject() == root) {
          out.push_back(o);
          break;
        }
    return out;
  }
  engine::TypeRegistry registry_;
  engine::World world_;
};

TEST_F(Roofs, ARoofCoversTheHouseAndItsWallsAndNothingOfItHasACollider) {
  GameObject* root = compile(kGarden);
  // One slab a grid row, from the house's left wall to its right one (columns 2..8), resting
  // on the walls' tops; rows 2..5 of the grid are z 10..4.
  struct Slab {
    float x, z, width;
  };
  std::vector<Slab> slabs;
  for (GameObject* roof : named(root, "Roof")) {
    EXPECT_EQ(roof->getComponent<engine::BoxCollider>(), nullptr);
    const engine::Vec3 p = roof->transform().position(), s = roof->transform().localScale();
    EXPECT_NEAR(p.y - s.y / 2, 3.0f, 1e-4);
    slabs.push_back({p.x, p.z, s.x});
  }
  std::sort(slabs.begin(), slabs.end(), [](const Slab& a, const Slab& b) { return a.z < b.z; });
  ASSERT_EQ(slabs.size(), 4u);
  for (size_t i = 0; i < slabs.size(); ++i) {
    EXPECT_NEAR(slabs[i].x, 10.0f, 1e-4) << i;
    EXPECT_NEAR(slabs[i].width, 14.0f, 1e-4) << i;
    EXPECT_NEAR(slabs[i].z, 4.0f + 2.0f * static_cast<float>(i), 1e-4) << i;
  }
}

TEST_F(Roofs, AnIndoorMapIsRoofedWhole) {
  std::string indoor = kGarden;
  indoor.replace(indoor.find("outdoor yes\n"), 12, "");
  for (char& ch : indoor)
    if (ch == ',') ch = '.';
  GameObject* root = compile(indoor);
  // Every row of the grid, wall to wall.
  const auto roofs = named(root, "Roof");
  ASSERT_EQ(roofs.size(), 8u);
  for (GameObject* roof : roofs) EXPECT_NEAR(roof->transform().localScale().x, 22.0f, 1e-4);
}

}  // namespace
