// A level after dark: the header's "light" read and its bad values refused with the place, and
// what the night adds to a compiled map (moon, fog and sky, a lamp a room, lamps by the start
// and the exit) without touching anything the player or the guards meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app/type_catalog.h"
#include "maps/map_compiler.h"
#include "platform/data/level_map.h"
#include "platform/data/template_library.h"
#include "platform/physics/box_collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace {

using engine::GameObject;
using engine::LevelMapParse;
using engine::parseLevelMap;

const std::string kAssets = std::string(HEIST_SOURCE_DIR) + "/assets";

std::string map(const std::string& header) {
  return "mission 2\ntime 200\n" + header +
         "grid\n#######\n#S.#.a#\n#..L..#\n#..#.E#\n###W###\nend\nlegend\n"
         "a = loot Laptop\nL = lock lock_pin\n";
}

TEST(NightLight, TheHeaderSaysDayOrNightAndRefusesAnythingElseWithThePlace) {
  struct Case {
    const char* header;
    bool ok, night;
    const char* error;
  };
  const Case cases[] = {
      {"", true, false, ""},
      {"light day\n", true, false, ""},
      {"light night\n", true, true, ""},
      {"light dusk\n", false, false, "n.map:3:7: expected day or night"},
      {"light \"night\"\n", false, false, "n.map:3:7: expected day or night"},
      {"light\n", false, false, "n.map:3:6: expected one value after \"light\""},
      {"light night day\n", false, false, "n.map:3:13: expected one value after \"light\""},
  };
  for (const Case& c : cases) {
    LevelMapParse p = parseLevelMap(map(c.header), "n.map");
    EXPECT_EQ(p.ok, c.ok) << c.header << p.error;
    if (c.ok)
      EXPECT_EQ(p.map.night, c.night) << c.header;
    else
      EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.header << ": got " << p.error;
  }
}

class NightWorld : public ::testing::Test {
 protected:
  NightWorld() : registry_(makeRegistry()), world_(registry_) {
    world_.system<engine::TemplateLibrary>().setFolder(kAssets + "/templates");
  }
  static engine::TypeRegistry makeRegistry() {
    engine::TypeRegistry r;
    heist::registerAllTypes(r);
    return r;
  }
  GameObject* compile(const std::string& header) {
    LevelMapParse p = parseLevelMap(map(header), "n.map");
    EXPECT_TRUE(p.ok) << p.error;
    GameObject* root = world_.createObject(header.empty() ? "Day" : "Night level");
    auto r =
        heist::compileMissionMap(world_, p.map, root, &world_.system<engine::TemplateLibrary>());
    EXPECT_TRUE(r.ok) << r.error;
    return root;
  }
  template <class T>
  std::vector<T*> under(GameObject* root) {
    std::vector<T*> out;
    for (T* c : world_.findObjectsOfType<T>(true)) {
      for (engine::Transform* t = &c->transform(); t; t = t->parent())
        if (&t->gameObject() == root) {
          out.push_back(c);
          break;
        }
    }
    return out;
  }
  engine::TypeRegistry registry_;
  engine::World world_;
};

TEST_F(NightWorld, NightAddsMoonFogSkyAndLampsAndChangesNoCollider) {
  GameObject* day = compile("");
  GameObject* night = compile("light night\n");

  // The same colliders at the same places: what the player, the guards and the navigation meet.
  auto places = [&](GameObject* root) {
    std::vector<std::array<float, 3>> out;
    for (auto* c : under<engine::BoxCollider>(root)) {
      engine::Vec3 p = c->transform().position();
      out.push_back({p.x, p.y, p.z});
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(places(day), places(night));
  EXPECT_TRUE(under<engine::RenderSettings>(day).empty());

  // The moon: the sun's light turned pale and weak.
  for (auto* l : under<engine::Light>(night))
    if (l->type == engine::LightType::Directional) {
      EXPECT_LT(l->intensity, 0.5f);
      EXPECT_GT(l->color.b, l->color.r);
    }
  auto settings = under<engine::RenderSettings>(night);
  ASSERT_EQ(settings.size(), 1u);
  const engine::RenderSettings& rs = *settings[0];
  EXPECT_TRUE(rs.fog);
  EXPECT_TRUE(rs.sky);
  EXPECT_LT(rs.ambientLight.r + rs.ambientLight.g + rs.ambientLight.b, 0.5f);
  EXPECT_GT(rs.skyHorizonColor.b, rs.skyHorizonColor.r);

  // A lamp under the ceiling of each room of four cells or more (two here), and one by the
  // start and one by the exit: a point light with a bulb that shows its own colour.
  std::vector<std::string> lamps;
  for (auto* l : under<engine::Light>(night)) {
    if (l->type != engine::LightType::Point) continue;
    lamps.push_back(l->gameObject().name());
    auto* bulb = l->gameObject().getComponent<engine::MeshRenderer>();
    ASSERT_NE(bulb, nullptr);
    EXPECT_TRUE(bulb->emissive);
    EXPECT_GT(l->transform().position().y, 2.0f);  // under the 3 m ceiling, above every head
  }
  std::sort(lamps.begin(), lamps.end());
  EXPECT_EQ(lamps, (std::vector<std::string>{"Exit lamp", "Room lamp", "Room lamp", "Start lamp"}));
}

}  // namespace
