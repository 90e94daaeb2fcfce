// Mission maps: the parser's messages, what the compiler builds from a small map, and the
// seventeen missions of the career (objectives present, exit reachable from the start).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "app/type_catalog.h"
#include "guards/guard_round.h"
#include "guards/point.h"
#include "guards/siren_lamp.h"
#include "level/mission_items.h"
#include "maps/map_compiler.h"
#include "maps/prop_stage.h"
#include "platform/audio/audio_source.h"
#include "platform/data/level_map.h"
#include "platform/data/level_map_setup.h"
#include "platform/data/level_map_types.h"
#include "platform/data/template_library.h"
#include "platform/engine/json_text.h"
#include "platform/engine/whole_file.h"
#include "platform/kits/door_swing.h"
#include "platform/kits/lock_activator.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "shell/progress_keys.h"

namespace {

using engine::GameObject;
using engine::LevelMapParse;
using engine::parseLevelMap;

const std::string kAssets = std::string(HEIST_SOURCE_DIR) + "/assets";

// ---- parser --------------------------------------------------------------------------------

const char* kHeader = "mission 3\ntime 120\n";

std::string withGrid(const std::string& grid, const std::string& legend = "") {
  return std::string(kHeader) + "grid\n" + grid + "end\nlegend\n" + legend;
}

struct BadMap {
  const char* label;
  std::string text;
  const char* error;
};

TEST(LevelMapParser, RefusesBadMapsWithFileLineAndColumn) {
  const std::string box = "#####\n#S.E#\n#####\n";
  const std::vector<BadMap> cases = {
      {"no time", "mission 1\ngrid\n" + box + "end\n",
       "m.map:1:1: expected a \"time SECONDS\" header line"},
      {"bad time", "mission 1\ntime soon\n",
       "m.map:2:6: expected the time allowed in seconds (more than 0)"},
      {"unknown header", "mission 1\nspeed 3\n", "m.map:2:1: expected a header key"},
      {"round without a name", withGrid("#####\n#S1E#\n#####\n", "1 = route wait=2\n"),
       "m.map:9:11: expected the round's name in quotes after \"route\""},
      {"negative wait", withGrid("#####\n#S1E#\n#####\n", "1 = route \"Hall\" wait=-1\n"),
       "m.map:9:18: expected wait= a number of seconds, 0 or more"},
      {"look neither yes nor no",
       withGrid("#####\n#S1E#\n#####\n", "1 = route \"Hall\" look=maybe\n"),
       "m.map:9:18: expected look=yes or look=no"},
      {"grid not closed", std::string(kHeader) + "grid\n" + box,
       "m.map:7:1: expected \"end\" closing the grid"},
      {"letter without legend", withGrid("#####\n#S.E#\n#.q.#\n#####\n"),
       "m.map:6:3: expected a legend entry for 'q'"},
      {"two starts", withGrid("#####\n#S.S#\n#.E.#\n#####\n"), "m.map:5:4: expected one start 'S'"},
      {"no exit", withGrid("#####\n#S..#\n#####\n"), "m.map:4:1: expected an exit 'E' in the grid"},
      {"open edge", withGrid("#####\n.S.E#\n#####\n"),
       "m.map:5:1: expected a wall, a window or nothing at the edge of the grid"},
      {"tab in grid", withGrid("#####\n#S\t E#\n#####\n"),
       "m.map:5:3: expected a printable character"},
      {"unknown kind", withGrid(box, "a = treasure Laptop\n"), "m.map:9:5: expected a kind: loot"},
      {"loot without name", withGrid(box, "a = loot\n"), "m.map:9:1: expected the item's name"},
      {"fixed cell in legend", withGrid(box, "W = loot Laptop\n"),
       "m.map:9:1: expected a letter of the map's own"},
      {"twice defined", withGrid(box, "a = loot Ring\na = loot Tv\n"),
       "m.map:10:1: expected one entry per letter; 'a' is already defined on line 9"},
      {"open quote", withGrid(box, "h = hint Crouch \"Mind the step\n"),
       "m.map:9:17: expected a closing quote"},
      {"hint kind", withGrid(box, "h = hint Shout \"x\"\n"),
       "m.map:9:10: expected the hint kind Crouch"},
      {"alarm state", withGrid(box, "A = alarm Loud guard=G\n"),
       "m.map:9:11: expected the alarm state"},
      {"alarm guard not a guard", withGrid(box, "A = alarm Player guard=B\nB = loot Ring\n"),
       "m.map:9:18: expected guard= to name a guard's letter"},
      {"height not a number", withGrid(box, "p = prop height=tall\n"),
       "m.map:9:10: expected a number for height"},
      {"legend before grid end", std::string(kHeader) + "legend\n", "m.map:3:1: expected the grid"},
      {"heights not a digit",
       std::string(kHeader) + "grid\n" + box + "end\nheights\n00000\n0a000\n",
       "m.map:10:2: expected a digit, '.' or a blank"},
      {"heights short", std::string(kHeader) + "grid\n" + box + "end\nheights\n00000\nend\n",
       "m.map:10:1: expected 3 rows of heights, one per grid row; got 1"},
      {"heights long", std::string(kHeader) + "grid\n" + box + "end\nheights\n0\n0\n0\n0\n",
       "m.map:12:1: expected \"end\": the heights have as many rows as the grid"},
      {"heights wide", std::string(kHeader) + "grid\n" + box + "end\nheights\n000000\n0\n0\nend\n",
       "m.map:9:6: expected the heights no wider than the grid"},
      {"heights not closed", std::string(kHeader) + "grid\n" + box + "end\nheights\n0\n",
       "m.map:10:1: expected \"end\" closing the heights"},
      {"step too tall", "mission 1\ntime 9\nstep 0.5\n",
       "m.map:3:6: expected the height of a step in metres (0.05 to 0.3)"},
  };
  for (const auto& c : cases) {
    LevelMapParse r = parseLevelMap(c.text, "m.map");
    EXPECT_FALSE(r.ok) << c.label;
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.label << ": got " << r.error;
  }
}

TEST(LevelMapParser, ReadsHeaderGridAndLegend) {
  std::string text =
      "# a comment line\nmission 4\ntitle \"Two rooms\"   # trailing comment\ntime 90.5\ncell 1.5\n"
      "wall 2.5\noutdoor yes\nfacing 180\ngrid\n#####\n#S.E#\n#a  #\n####\nend\nlegend\n"
      "a = loot \"Gold bars\" color=#ffd700 hint.text=\"a = b\"\n";
  LevelMapParse r = parseLevelMap(text, "two.map");
  ASSERT_TRUE(r.ok) << r.error;
  const auto& m = r.map;
  EXPECT_EQ(m.mission, 4);
  EXPECT_EQ(m.title, "Two rooms");
  EXPECT_FLOAT_EQ(m.timeAllowed, 90.5f);
  EXPECT_FLOAT_EQ(m.cellSize, 1.5f);
  EXPECT_TRUE(m.outdoor);
  EXPECT_FLOAT_EQ(m.facing, 180);
  EXPECT_EQ(m.gridLine, 10);
  ASSERT_EQ(m.height(), 4);
  EXPECT_EQ(m.rows[3], "#### ");  // short rows padded to the widest
  const auto& a = m.legend.at('a');
  EXPECT_EQ(a.positional(0)->value.text, "Gold bars");
  EXPECT_EQ(a.named("color")->value.text, "#ffd700");  // '#' after '=' is no comment
  EXPECT_EQ(a.named("hint.text")->value.text, "a = b");
  EXPECT_TRUE(m.heights.empty());
  EXPECT_FLOAT_EQ(m.floorHeight(1, 1), 0);
}

TEST(LevelMapParser, HeightsRaiseFloorsByTheirSteps) {
  std::string text = std::string(kHeader) +
                     "step 0.2\ngrid\n######\n#S..E#\n######\nend\nheights\n\n.123\n\nend\n";
  LevelMapParse r = parseLevelMap(text, "stairs.map");
  ASSERT_TRUE(r.ok) << r.error;
  const auto& m = r.map;
  ASSERT_EQ(m.heights.size(), 3u);
  EXPECT_EQ(m.heights[1], "012300");  // padded to the grid's width
  EXPECT_FLOAT_EQ(m.floorHeight(1, 0), 0);
  EXPECT_FLOAT_EQ(m.floorHeight(1, 2), 0.4f);
  EXPECT_FLOAT_EQ(m.floorHeight(1, 3), 0.6f);
  EXPECT_FLOAT_EQ(m.floorHeight(0, 3), 0);
  EXPECT_FLOAT_EQ(m.floorHeight(9, 9), 0);  // outside the grid
}

// ---- compiler ------------------------------------------------------------------------------

class LevelMapWorld : public ::testing::Test {
 protected:
  LevelMapWorld() : registry_(makeRegistry()), world_(registry_) {
    world_.system<engine::TemplateLibrary>().setFolder(kAssets + "/templates");
  }
  static engine::TypeRegistry makeRegistry() {
    engine::TypeRegistry r;
    heist::registerAllTypes(r);  // the level maps' own types among them
    return r;
  }
  engine::TreeReadResult compile(const engine::LevelMap& map, GameObject* root) {
    return heist::compileMissionMap(world_, map, root, &world_.system<engine::TemplateLibrary>());
  }
  GameObject* below(GameObject* root, const std::string& name) {
    engine::Transform* t = root->transform().find(name);
    return t ? &t->gameObject() : nullptr;
  }
  engine::TypeRegistry registry_;
  engine::World world_;
};

const char* kSmallMap = R"(mission 0
time 200
cell 2
wall 3
grid
#######
#S.#.a#
#..L..#
#hh#.E#
###W###
end
legend
a = loot Laptop color=#30343a
L = lock lock_pin LPLockpicking.sweetspotRange=25
h = hint Hint hint.tutorialpanel=$Panels/Tutorial
)";

TEST_F(LevelMapWorld, CompilesASmallMapIntoTheSetup) {
  GameObject* panels = world_.createObject("Panels");
  GameObject* tutorial = world_.createObject("Tutorial", panels);
  tutorial->setActive(false);  // found even when hidden
  LevelMapParse p = parseLevelMap(kSmallMap, "small.map");
  ASSERT_TRUE(p.ok) << p.error;
  GameObject* setup = world_.createObject("Mission setup");
  auto r = compile(p.map, setup);
  ASSERT_TRUE(r.ok) << r.error;

  // Row 1 of 5 is z = 3 cells up; column 1 is x = 2.
  GameObject* start = below(setup, "Start point");
  ASSERT_NE(start, nullptr);
  EXPECT_NEAR(start->transform().position().x, 2, 1e-4);
  EXPECT_NEAR(start->transform().position().z, 6, 1e-4);
  GameObject* end = below(setup, "End pos");
  ASSERT_NE(end, nullptr);
  EXPECT_NEAR(end->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(end->transform().position().z, 2, 1e-4);
  ASSERT_NE(below(setup, "Laptop"), nullptr);

  // The lock: a door whose activator opens an inactive overlay, with the map's setting.
  GameObject* door = below(setup, "Locked door");
  ASSERT_NE(door, nullptr);
  auto* act = door->getComponent<engine::LockActivator>();
  ASSERT_NE(act, nullptr);
  ASSERT_TRUE(act->minigame);
  EXPECT_FALSE(act->minigame->activeSelf());
  engine::Value v;
  std::string err;
  ASSERT_TRUE(
      registry_.getField(*act->minigame->getComponent("LPLockpicking"), "sweetspotRange", v, err));
  double range = 0;
  ASSERT_TRUE(v.toNumber(range));
  EXPECT_DOUBLE_EQ(range, 25);
  // The door runs along Z (walls above and below it) and stays out of the navigation mesh.
  ASSERT_NE(door->getComponent<engine::BoxCollider>(), nullptr);
  EXPECT_LT(door->getComponent<engine::BoxCollider>()->size.x,
            door->getComponent<engine::BoxCollider>()->size.z);
  EXPECT_NE(door->getComponent("Rigidbody"), nullptr);

  // Two hint cells side by side make one zone with the scene's panel.
  int zones = 0;
  for (engine::Transform* t : setup->transform().children())
    if (t->gameObject().name() == "Hint zone") {
      ++zones;
      ASSERT_TRUE(
          registry_.getField(*t->gameObject().getComponent("hint"), "tutorialpanel", v, err));
      ASSERT_TRUE(v.as<engine::Ref<GameObject>>());
      EXPECT_EQ(v.as<engine::Ref<GameObject>>()->get(), tutorial);
      EXPECT_NEAR(t->gameObject().getComponent<engine::BoxCollider>()->size.x, 4, 1e-4);
    }
  EXPECT_EQ(zones, 1);

  // The window's pane breaks into its hidden sibling.
  GameObject* glass = below(setup, "Geometry/Window/Glass");
  ASSERT_NE(glass, nullptr);
  ASSERT_TRUE(registry_.getField(*glass->getComponent("glass"), "broken", v, err));
  EXPECT_EQ(v.as<engine::Ref<GameObject>>()->get(), below(setup, "Geometry/Window/Broken glass"));

  // Start and exit are joined on the mesh only through the locked doorway.
  auto* surface = setup->getComponent<engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->navMesh(), nullptr);
  auto path =
      surface->navMesh()->calculatePath(start->transform().position(), end->transform().position());
  EXPECT_EQ(path.status, engine::NavPath::Status::Complete);
}

// A plot with a road and two houses stamped on it, one with its own colours and an arrival.
const char* kStreet = R"(mission none
cell 2
wall 3
outdoor yes
grid
#########
#,,,,,,,#
#,,,,,,,#
#,,,,,,,#
#S=====E#
#########
end
house "Blue house" 2 2 wall=#7fa6c8 floor=#9a8466
####
#.a#
#_##
 @
end
house "Red house" 2 6
###
#W#
end
legend
a = loot Laptop
)";

TEST(LevelMapParser, HousesGoOnThePlotWhereTheirBlocksSay) {
  LevelMapParse p = parseLevelMap(kStreet, "street.map");
  ASSERT_TRUE(p.ok) << p.error;
  const engine::LevelMap& m = p.map;
  EXPECT_EQ(m.mission, -1);
  ASSERT_EQ(m.houses.size(), 2u);
  EXPECT_EQ(m.rows[1], "#########");
  EXPECT_EQ(m.rows[2], "##.a##W##");
  EXPECT_EQ(m.rows[3], "##_##,,,#") << "the blue house's short row keeps the plot";
  EXPECT_EQ(m.rows[4], "#S=====E#") << "the arrival keeps the road under it";
  EXPECT_EQ(m.houses[0].wallColor, "#7fa6c8");
  EXPECT_EQ(m.houses[0].arrivalRow, 4);
  EXPECT_EQ(m.houses[0].arrivalCol, 2);
  EXPECT_EQ(m.houses[1].arrivalRow, -1);
  EXPECT_EQ(m.houseAt(2, 2), 0);
  EXPECT_EQ(m.houseAt(2, 6), 1);
  EXPECT_EQ(m.houseAt(3, 6), -1);
  // A cell stamped by a house is told by the house block's line.
  EXPECT_EQ(m.where(2, 2), "street.map:15:2: ");
}

TEST(LevelMapParser, RefusesBadHousesWithFileLineAndColumn) {
  const std::string plot = "mission none\ngrid\n######\n#S,,E#\n######\nend\n";
  const std::vector<BadMap> cases = {
      {"house before the grid", "mission none\nhouse \"A\" 1 1\n", "m.map:2:1: expected the grid"},
      {"name not quoted", plot + "house A 1 1\n", "m.map:7:7: expected house \"NAME\" ROW COLUMN"},
      {"no column", plot + "house \"A\" 1\n", "m.map:7:"},
      {"row zero", plot + "house \"A\" 0 1\n#\nend\n", "m.map:7:11: expected the grid row"},
      {"bad colour", plot + "house \"A\" 1 1 wall=blue\n#\nend\n",
       "m.map:7:20: expected a colour #rrggbb after wall="},
      {"unknown key", plot + "house \"A\" 1 1 roof=#000000\n#\nend\n",
       "m.map:7:15: expected wall=#rrggbb or floor=#rrggbb"},
      {"not closed", plot + "house \"A\" 1 1\n#\n",
       "m.map:9:1: expected \"end\" closing the house"},
      {"too wide", plot + "house \"A\" 1 4\n####\nend\n",
       "m.map:7:1: expected the house to fit in the grid (6 columns, 3 rows)"},
      {"overlap", plot + "house \"A\" 1 1\n##\nend\nhouse \"B\" 1 2\n##\nend\n",
       "m.map:11:1: expected houses apart; this cell is also \"A\"'s (line 7)"},
      {"same name", plot + "house \"A\" 1 1\n#\nend\nhouse \"A\" 1 3\n#\nend\n",
       "m.map:10:7: expected a name of its own"},
      {"arrival on a wall", plot + "house \"A\" 1 1\n@\nend\n",
       "m.map:8:1: expected '@' on ground of the grid"},
      {"two arrivals", plot + "house \"A\" 2 3\n@@\nend\n",
       "m.map:8:2: expected one '@' per house"},
      {"arrival in the grid", "mission none\ngrid\n######\n#S@,E#\n######\nend\n",
       "m.map:4:3: expected '@' only in a house block"},
      {"open edge from a house", plot + "house \"A\" 2 1\n,\nend\n",
       "m.map:8:1: expected a wall, a window or nothing at the edge"},
      {"career map without time", "mission 2\ngrid\n######\n#S,,E#\n######\nend\n",
       "m.map:1:1: expected a \"time SECONDS\" header line"},
  };
  for (const auto& c : cases) {
    LevelMapParse r = parseLevelMap(c.text, "m.map");
    EXPECT_FALSE(r.ok) << c.label;
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.label << ": got " << r.error;
  }
}

TEST_F(LevelMapWorld, EachHouseIsAnObjectWithItsArrivalColoursAndNamedWindows) {
  LevelMapParse p = parseLevelMap(kStreet, "street.map");
  ASSERT_TRUE(p.ok) << p.error;
  GameObject* setup = world_.createObject("Neighbourhood");
  auto r = compile(p.map, setup);
  ASSERT_TRUE(r.ok) << r.error;
  GameObject* blue = below(setup, "Blue house");
  ASSERT_NE(blue, nullptr);
  GameObject* arrival = below(setup, "Blue house/Arrival");
  ASSERT_NE(arrival, nullptr);
  // The '@' is row 4, column 2: x = 4, z = (6 - 1 - 4) * 2 = 2.
  EXPECT_NEAR(arrival->transform().position().x, 4, 1e-4);
  EXPECT_NEAR(arrival->transform().position().z, 2, 1e-4);
  EXPECT_EQ(below(setup, "Red house/Arrival"), nullptr);
  ASSERT_NE(below(setup, "Geometry/Red house window/Glass"), nullptr);
  // Walls and floors: the house's colours, on the geometry layer; the road its own ground.
  engine::Value v;
  std::string err;
  int blueWalls = 0, roads = 0;
  for (engine::Transform* t : below(setup, "Geometry")->transform().children()) {
    GameObject& o = t->gameObject();
    if (o.name() == "Road") ++roads;
    auto* mr = o.getComponent("MeshRenderer");
    if (!mr || !registry_.getField(*mr, "color", v, err)) continue;
    if (v.describe().find("0.498") != std::string::npos && o.name() == "Wall") {
      ++blueWalls;
      EXPECT_EQ(o.layer(), 9);
    }
  }
  EXPECT_GE(blueWalls, 3);
  EXPECT_EQ(roads, 1) << "S and E stand on the road: one run";
}

// A garden round a shed: the start, the exit and a thing of the legend stand on the lawn, the
// shed's locked door between its floor and the lawn.
const char* kLawn = R"(mission none
cell 2
wall 3
outdoor yes
grid
#########
#S,,,,,E#
#,,###,,#
#,,#.L,g#
#,,###,,#
#########
end
legend
L = lock lock_pin name="Shed door"
g = prop height=1 size=0.5 name="Gnome"
)";

TEST_F(LevelMapWorld, OnALawnTheStartTheExitAndThingsStandOnTheLawnADoorKeepsItsFloor) {
  LevelMapParse p = parseLevelMap(kLawn, "lawn.map");
  ASSERT_TRUE(p.ok) << p.error;
  GameObject* setup = world_.createObject("Garden");
  auto r = compile(p.map, setup);
  ASSERT_TRUE(r.ok) << r.error;
  // The ground piece under a cell (floors are runs of cells, below the surface).
  auto groundAt = [&](int row, int column) -> std::pair<std::string, engine::Surface> {
    const float x = column * 2.0f, z = (6 - 1 - row) * 2.0f;
    for (engine::Transform* t : below(setup, "Geometry")->transform().children()) {
      const engine::Vec3 at = t->position(), size = t->localScale();
      if (at.y > 0 || std::abs(x - at.x) > size.x / 2 || std::abs(z - at.z) > size.z / 2) continue;
      auto* mr = t->gameObject().getComponent<engine::MeshRenderer>();
      return {t->gameObject().name(), mr ? mr->surface : engine::Surface::Plain};
    }
    return {"nothing", engine::Surface::Plain};
  };
  using engine::Surface;
  const std::pair<std::string, Surface> lawn{"Ground", Surface::Grass},
      floor{"Floor", Surface::Wood};
  struct Cell {
    const char* what;
    int row, column;
    std::pair<std::string, Surface> ground;
  };
  for (const Cell& c :
       {Cell{"start", 1, 1, lawn}, Cell{"exit", 1, 7, lawn}, Cell{"gnome", 3, 7, lawn},
        Cell{"lawn", 2, 1, lawn}, Cell{"shed door", 3, 5, floor}, Cell{"shed", 3, 4, floor}})
    EXPECT_EQ(groundAt(c.row, c.column), c.ground) << c.what;
}

TEST_F(LevelMapWorld, TheNeighbourhoodOfFreeModeIsWalkableFromTheStartToEveryHouseAndTheVan) {
  engine::LevelMapParse p = engine::loadLevelMap(kAssets + "/levels/free_mode.map");
  ASSERT_TRUE(p.ok) << p.error;
  GameObject* setup = world_.createObject("Neighbourhood");
  auto r = compile(p.map, setup);
  ASSERT_TRUE(r.ok) << r.error;
  auto* surface = setup->getComponent<engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  const engine::Vec3 start = below(setup, "Start point")->transform().position();
  std::vector<std::string> places = {"End pos"};
  for (const engine::LevelMapHouse& h : p.map.houses) places.push_back(h.name + "/Arrival");
  EXPECT_EQ(places.size(), 5u);
  for (const std::string& place : places) {
    GameObject* o = below(setup, place);
    ASSERT_NE(o, nullptr) << place;
    auto path = surface->navMesh()->calculatePath(start, o->transform().position());
    EXPECT_EQ(path.status, engine::NavPath::Status::Complete) << place;
  }
}

TEST_F(LevelMapWorld, StairsLeadUpToARaisedFloorALedgeDoesNot) {
  // A gallery of four steps (1 m) reached by stairs on the left; its right end is a 1 m
  // ledge. The loot stands on the gallery floor.
  const char* text = R"(mission 0
time 60
cell 2
wall 3
step 0.25
grid
##########
#S......a#
#........#
#.......E#
##########
end
heights

0123444440
0000000000


end
legend
a = loot Ring
)";
  LevelMapParse p = parseLevelMap(text, "gallery.map");
  ASSERT_TRUE(p.ok) << p.error;
  GameObject* setup = world_.createObject("Mission setup");
  auto r = compile(p.map, setup);
  ASSERT_TRUE(r.ok) << r.error;
  GameObject* ring = below(setup, "Ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_NEAR(ring->transform().position().y, 1.25f, 1e-4);
  GameObject* start = below(setup, "Start point");
  ASSERT_NE(start, nullptr);
  EXPECT_NEAR(start->transform().position().y, 0.25f, 1e-4);

  auto* surface = setup->getComponent<engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  engine::NavMesh* mesh = surface->navMesh();
  ASSERT_NE(mesh, nullptr) << surface->lastError();
  // Grid row 1 is z = 6; column c is x = 2c. Up the stairs from the start to the gallery.
  engine::NavPath up = mesh->calculatePath({2, 0.25f, 6}, {12, 1, 6});
  EXPECT_EQ(up.status, engine::NavPath::Status::Complete);
  EXPECT_NEAR(up.corners.back().y, 1.0f, 0.15f);
  // From the floor just below the gallery there is no way up the 1 m ledge: the path goes
  // back round by the stairs.
  engine::NavPath ledge = mesh->calculatePath({12, 0, 4}, {12, 1, 6});
  ASSERT_EQ(ledge.status, engine::NavPath::Status::Complete);
  EXPECT_GT(ledge.length(), 14.0f) << "round by the stairs, not up the ledge";
}

TEST_F(LevelMapWorld, CompileErrorsNameTheLegendLineAndLeaveNothing) {
  struct Case {
    const char* label;
    std::string legendLine;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"missing template", "a = loot Laptop template=kit_treasure",
       "small.map:13:17: expected an existing template"},
      {"unknown type", "a = loot Laptop Shiny.level=3",
       "small.map:13:17: expected a registered component type"},
      {"unknown field", "a = loot Laptop Pickup.weight=3",
       "small.map:13:24: expected a field of Pickup"},
      {"component not in template", "a = loot Laptop LockActivator.won=true",
       "small.map:13:1: /objects/"},
      {"unknown letter ref", "a = loot Laptop Pickup.iconName=@z",
       "small.map:13:33: expected @X naming a letter"},
      {"a round no route carries", "a = guard police_follow GuardRound.route=\"Nowhere\"",
       "small.map:13:25: expected GuardRound.route= to name a round of this legend's route"},
  };
  for (const auto& c : cases) {
    std::string text = kSmallMap;
    size_t at = text.find("a = loot Laptop color=#30343a");
    text.replace(at, std::string("a = loot Laptop color=#30343a").size(), c.legendLine);
    LevelMapParse p = parseLevelMap(text, "small.map");
    ASSERT_TRUE(p.ok) << c.label << ": " << p.error;
    GameObject* setup = world_.createObject("Setup");
    auto r = compile(p.map, setup);
    EXPECT_FALSE(r.ok) << c.label;
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.label << ": got " << r.error;
    world_.step(1.0 / 60);  // deferred destruction of a half-built setup
    EXPECT_EQ(setup->transform().childCount(), 0u) << c.label;
  }
}

// A guard's round: each cell of a route letter is a point named after its round, in the
// legend's order of the letters (then the grid's), with its wait and look about; the guard
// walks from one to the next.
TEST_F(LevelMapWorld, RouteLettersBecomeTheRoundsPointsAndTheGuardWalksThem) {
  const char* map = R"(mission 0
time 200
grid
#########
#S.....E#
#.2...1.#
#.......#
#P..3...#
#########
end
legend
1 = route "Yard" wait=0.5 look=yes
2 = route "Yard" wait=0
3 = route "Yard"
P = guard police_follow name=Guard GuardRound.route="Yard"
)";
  LevelMapParse p = parseLevelMap(map, "yard.map");
  ASSERT_TRUE(p.ok) << p.error;
  GameObject* setup = world_.createObject("Setup");
  auto r = compile(p.map, setup);
  ASSERT_TRUE(r.ok) << r.error;
  const auto& points = world_.objectsNamed("Yard");
  ASSERT_EQ(points.size(), 3u);
  struct Want {
    float x, wait;
    bool look;
  };
  const Want want[] = {{12, 0.5f, true}, {4, 0, false}, {8, 2, false}};  // by order
  for (GameObject* o : points) {
    auto* rp = o->getComponent<heist::RoutePoint>();
    ASSERT_NE(rp, nullptr);
    ASSERT_GE(rp->order, 0);
    ASSERT_LT(rp->order, 3);
    const Want& w = want[rp->order];
    EXPECT_NEAR(o->transform().position().x, w.x, 1e-4) << "point " << rp->order;
    EXPECT_FLOAT_EQ(rp->wait, w.wait);
    EXPECT_EQ(rp->lookAround, w.look);
  }
  GameObject* guard = below(setup, "Guard");
  ASSERT_NE(guard, nullptr);
  // No player in this world: the guard is unaware and walks its round, point 1 first.
  float nearest[3] = {1e9f, 1e9f, 1e9f};
  for (int f = 0; f < 60 * 40; ++f) {
    world_.step(1.0 / 60);
    for (GameObject* o : points) {
      const int i = o->getComponent<heist::RoutePoint>()->order;
      engine::Vec3 d = o->transform().position() - guard->transform().position();
      d.y = 0;
      nearest[i] = std::min(nearest[i], d.length());
    }
  }
  for (int i = 0; i < 3; ++i) EXPECT_LT(nearest[i], 1.0f) << "reached point " << i;
}

// A mesh that cannot be baked would leave the mission's guards unable to move: the map fails
// with the reason, logged, and nothing of it (nor the surface added for it) is left behind.
TEST_F(LevelMapWorld, ANavigationMeshThatCannotBeBakedFailsTheMap) {
  LevelMapParse p = parseLevelMap(kSmallMap, "small.map");
  ASSERT_TRUE(p.ok) << p.error;
  GameObject* setup = world_.createObject("Mission setup");
  // Cells too fine for the level: the bake refuses it.
  setup->addComponent<engine::NavMeshSurface>()->cellSize = 0.001f;
  auto r = compile(p.map, setup);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("small.map:1:1: cannot bake the navigation mesh: ", 0), 0u) << r.error;
  EXPECT_TRUE(world_.log().contains("nav: cannot bake Mission setup"));
  world_.step(1.0 / 60);
  EXPECT_EQ(setup->transform().childCount(), 0u);

  // Through a setup: the load fails and says why.
  GameObject* mission = world_.createObject("Mission 1");
  mission->setActive(false);
  mission->addComponent<engine::NavMeshSurface>()->cellSize = 0.001f;
  auto* s = mission->addComponent<engine::LevelMapSetup>();
  s->map = "mission_01";
  mission->setActive(true);
  EXPECT_FALSE(s->compiled());
  EXPECT_NE(s->lastError().find("cannot bake the navigation mesh"), std::string::npos)
      << s->lastError();
  EXPECT_TRUE(world_.log().contains("levels: " + s->lastError()));
}

// The platform's setup compiles through the hook the game installs with its types; a registry
// without it (a program that forgot to install it) fails the setup with a message.
TEST(LevelMapSetupHook, WithoutACompilerInstalledTheSetupFailsAndSaysSo) {
  engine::TypeRegistry registry;
  engine::World world(registry);
  world.system<engine::TemplateLibrary>().setFolder(kAssets + "/templates");
  GameObject* setup = world.createObject("Mission 1");
  setup->setActive(false);
  auto* s = setup->addComponent<engine::LevelMapSetup>();
  s->map = "mission_01";
  setup->setActive(true);
  EXPECT_FALSE(s->compiled());
  EXPECT_EQ(s->lastError(), "Mission 1: no map compiler installed for map \"mission_01\"");
  EXPECT_EQ(setup->transform().childCount(), 0u);
}

TEST_F(LevelMapWorld, SetupCompilesOnceWhenSwitchedOnAndSetsTheCountdown) {
  GameObject* timerObj = world_.createObject("Timer");
  engine::Component* timer = timerObj->addComponent(*registry_.find("Timer"));
  GameObject* setup = world_.createObject("Mission 1");
  setup->setActive(false);
  auto* s = setup->addComponent<engine::LevelMapSetup>();
  s->map = "mission_01";
  EXPECT_EQ(setup->transform().childCount(), 0u);
  // On, off and on again within one call, as the mission chooser does it.
  setup->setActive(true);
  setup->setActive(false);
  setup->setActive(true);
  ASSERT_TRUE(s->compiled()) << s->lastError();
  size_t made = setup->transform().childCount();
  EXPECT_GT(made, 10u);
  setup->setActive(false);
  setup->setActive(true);
  EXPECT_EQ(setup->transform().childCount(), made);
  engine::Value v;
  std::string err;
  ASSERT_TRUE(registry_.getField(*timer, "currentTime", v, err));
  double t = 0;
  v.toNumber(t);
  auto parsed = engine::loadLevelMap(kAssets + "/levels/mission_01.map");
  EXPECT_DOUBLE_EQ(t, parsed.map.timeAllowed);

  GameObject* missing = world_.createObject("Mission 99");
  missing->setActive(false);
  auto* bad = missing->addComponent<engine::LevelMapSetup>();
  bad->map = "mission_99";
  missing->setActive(true);
  EXPECT_FALSE(bad->compiled());
  EXPECT_NE(bad->lastError().find("mission_99.map:1:1: expected a readable map file"),
            std::string::npos);
}

// ---- the career's missions -------------------------------------------------------------------

class MissionMap : public LevelMapWorld, public ::testing::WithParamInterface<int> {};

TEST_P(MissionMap, LoadsWithItsObjectivesAndAReachableExit) {
  int m = GetParam();
  char file[32];
  std::snprintf(file, sizeof file, "mission_%02d.map", m);
  LevelMapParse p = engine::loadLevelMap(kAssets + "/levels/" + file);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.map.mission, m);
  GameObject* setup = world_.createObject("Setup");
  auto r = compile(p.map, setup);
  ASSERT_TRUE(r.ok) << r.error;

  const heist::MissionRow* row = heist::MissionItems::row(m);
  ASSERT_NE(row, nullptr);
  for (const auto& objective : row->objectives) {
    bool found = false;
    for (std::string_view name : objective.names)
      if (!name.empty() && setup->transform().find(name)) found = true;
    EXPECT_TRUE(found) << file << ": no " << objective.names[0];
  }
  // A few other items worth selling besides the three objectives.
  int loot = 0;
  for (engine::Transform* t : setup->transform().children())
    if (t->gameObject().getComponent("Pickup")) ++loot;
  EXPECT_GE(loot, 5) << file;

  GameObject* start = below(setup, "Start point");
  GameObject* end = below(setup, "End pos");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  auto* surface = setup->getComponent<engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->navMesh(), nullptr) << surface->lastError();
  auto path =
      surface->navMesh()->calculatePath(start->transform().position(), end->transform().position());
  EXPECT_EQ(path.status, engine::NavPath::Status::Complete) << file;
  ASSERT_FALSE(path.corners.empty());
  engine::Vec3 last = path.corners.back(), goal = end->transform().position();
  EXPECT_LT(std::hypot(last.x - goal.x, last.z - goal.z), 1.0) << file;
}

INSTANTIATE_TEST_SUITE_P(Career, MissionMap, ::testing::Range(0, heist::keys::CareerMissions));

// The career's count is the one number a new mission changes besides its rows: every mission
// has its map, and the career scene one setup a mission, in order.
TEST(CareerMissions, EachHasItsMapAndOneSetupInTheCareerScene) {
  std::vector<std::string> want, maps, setups;
  for (int m = 0; m < heist::keys::CareerMissions; ++m) {
    char name[32];
    std::snprintf(name, sizeof name, "mission_%02d", m);
    want.push_back(name);
  }
  for (const auto& f : std::filesystem::directory_iterator(kAssets + "/levels"))
    if (f.path().stem().string().rfind("mission_", 0) == 0) maps.push_back(f.path().stem());
  std::sort(maps.begin(), maps.end());
  EXPECT_EQ(maps, want);
  engine::Json scene;
  std::string text, error;
  ASSERT_TRUE(engine::readFileWhole(kAssets + "/scenes/career_mode.json", text, error)) << error;
  ASSERT_TRUE(engine::parseJsonText(text, scene, error)) << error;
  for (const auto& o : scene["objects"])
    for (const auto& c : o.value("components", engine::Json::array()))
      if (c.value("type", "") == "LevelMapSetup") setups.push_back(c["fields"].value("map", ""));
  EXPECT_EQ(setups, want);
  // The menu's mission list: a button a mission ("Mission00" …), each choosing its own and
  // showing its number and the title its map gives.
  engine::Json menu;
  ASSERT_TRUE(engine::readFileWhole(kAssets + "/scenes/main_menu.json", text, error)) << error;
  ASSERT_TRUE(engine::parseJsonText(text, menu, error)) << error;
  std::vector<int> chosen(heist::keys::CareerMissions, -1);
  int buttons = 0;
  for (const auto& o : menu["objects"]) {
    const std::string name = o.value("name", "");
    if (name.size() != 9 || name.rfind("Mission", 0) != 0 || !std::isdigit(name[7])) continue;
    ++buttons;
    const int m = std::stoi(name.substr(7));
    ASSERT_LT(m, heist::keys::CareerMissions) << name;
    chosen[m] = o["overrides"][""]["Button"]["onClick"][0].value("argument", -1);
    std::string mapText;
    ASSERT_TRUE(engine::readFileWhole(kAssets + "/levels/" + want[m] + ".map", mapText, error))
        << error;
    LevelMapParse p = parseLevelMap(mapText, want[m] + ".map");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(o["overrides"]["Label"]["Text"].value("text", ""), p.map.title) << name;
    EXPECT_EQ(o["overrides"]["Pulse/Number"]["Text"].value("text", ""), std::to_string(m + 1))
        << name;
  }
  EXPECT_EQ(buttons, heist::keys::CareerMissions);
  for (int m = 0; m < heist::keys::CareerMissions; ++m) EXPECT_EQ(chosen[m], m) << m;
}

// An alarm's siren and its lamp hang on the wall nearest the middle of the zone, facing into it,
// and keep sounding and flashing once the raised point has hidden itself (a siren on the point
// itself would fall silent with it).
TEST_F(LevelMapWorld, AnAlarmsSirenHangsOnTheNearestWallAndSoundsOnceThePointHides) {
  LevelMapParse p = parseLevelMap(withGrid("#######\n#S...G#\n#..A..#\n#....E#\n#######\n",
                                           "G = guard police_follow follow.speed=0\n"
                                           "A = alarm Player guard=G name=\"Alarm A\"\n"),
                                  "alarm.map");
  ASSERT_TRUE(p.ok) << p.error;
  GameObject* setup = world_.createObject("Setup");
  auto r = compile(p.map, setup);
  ASSERT_TRUE(r.ok) << r.error;
  GameObject* zone = below(setup, "Alarm A");
  GameObject* siren = below(setup, "Alarm A siren");
  ASSERT_NE(zone, nullptr);
  ASSERT_NE(siren, nullptr);
  // Zone at row 2, column 3 (x 6, z 4); the wall two rows up has its face at z 7.
  engine::Vec3 at = siren->transform().position();
  EXPECT_NEAR(at.x, 6, 1e-4);
  EXPECT_NEAR(at.z, 7 - 0.12f, 1e-3);
  EXPECT_NEAR(at.y, 0.75f * p.map.wallHeight, 1e-3);
  EXPECT_LT(siren->transform().forward().z, -0.99f);  // its lamp looks into the room
  auto* alarm = zone->getComponent<heist::point>();
  auto* lamp = siren->getComponent<heist::SirenLamp>();
  ASSERT_NE(alarm, nullptr);
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(alarm->Siren.get(), siren->getComponent<engine::AudioSource>());
  ASSERT_TRUE(lamp->lamp && lamp->light);

  GameObject* player = world_.createObject("Player");
  player->setTag("Player");
  player->transform().setPosition({2, 0.1f, 6});
  player->addComponent<engine::CharacterController>();
  for (int i = 0; i < 80; ++i) world_.step(1.0 / 60);  // the point finds the player
  EXPECT_FALSE(lamp->light->enabled());
  player->transform().setPosition({6, 0.1f, 4});
  for (int i = 0; i < 30; ++i) world_.step(1.0 / 60);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_TRUE(alarm->Siren->isPlaying());
  EXPECT_TRUE(lamp->flashing());
  EXPECT_TRUE(lamp->light->enabled());
}

}  // namespace

// ---- models --------------------------------------------------------------------------------

// Every loot name of the missions and the sell list is drawn as its own model; an unknown name
// and a legend line's own template keep what they name.
TEST_F(LevelMapWorld, LootIsDrawnAsItsKindsModelChosenByName) {
  struct Case {
    const char* legend;
    const char* name;
    const char* tpl;
  };
  const Case cases[] = {
      {"loot Laptop color=#30343a", "Laptop", "loot_laptop"},
      {"loot \"Gold bars\"", "Gold bars", "loot_gold_bars"},
      {"loot \"Statue Head\"", "Statue Head", "loot_statue_head"},
      {"loot CellPhone", "CellPhone", "loot_cellphone"},
      {"loot \"Duffle bag\"", "Duffle bag", "loot_duffle_bag"},
      {"loot \"Duffle Bag\"", "Duffle Bag", "loot_duffle_bag"},
      {"loot Teapot color=#ff0000", "Teapot", "kit_pickup"},
      {"loot Ring template=kit_pickup color=#ff0000", "Ring", "kit_pickup"},
  };
  auto& library = world_.system<engine::TemplateLibrary>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    if (std::string(c.legend).find("template=") == std::string::npos) {
      EXPECT_EQ(heist::chooseLootTemplate(c.name, &library), c.tpl);
    }
    LevelMapParse p = parseLevelMap(
        withGrid("#####\n#Sa.#\n#..E#\n#####\n", "a = " + std::string(c.legend) + "\n"),
        "loot.map");
    ASSERT_TRUE(p.ok) << p.error;
    GameObject* setup = world_.createObject("Setup");
    auto r = compile(p.map, setup);
    ASSERT_TRUE(r.ok) << r.error;
    GameObject* item = below(setup, c.name);
    ASSERT_NE(item, nullptr);
    // The look ray and the inventory find it as before: a half-metre box with its Pickup.
    ASSERT_NE(item->getComponent("Pickup"), nullptr);
    auto* box = item->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    engine::Vec3 world = box->size * item->transform().lossyScale().x;
    EXPECT_NEAR(world.x, 0.5f, 1e-4);
    EXPECT_NEAR(world.y, 0.5f, 1e-4);
    const auto parts = item->getComponentsInChildren<engine::MeshRenderer>();
    if (std::string(c.tpl) == "kit_pickup") {
      ASSERT_EQ(parts.size(), 1u);
      EXPECT_EQ(parts[0]->color, engine::Color(1, 0, 0, 1));  // the map's colour
    } else {
      EXPECT_GE(parts.size(), 2u) << "a model of several parts";
    }
    setup->setActive(false);
    setup->setName("Done");
  }
}

// The sell list's every kind has a model, and every template in the folder loads.
TEST_F(LevelMapWorld, EveryTemplateLoadsAndEveryLootKindHasAModel) {
  auto& library = world_.system<engine::TemplateLibrary>();
  for (const char* name :
       {"Radio",      "Headphone",   "Flute",    "Binoculars", "CellPhone", "Camera",
        "Trumpet",    "Tv",          "Laptop",   "Cash",       "Guitar",    "Duffle bag",
        "Duffle Bag", "Watch",       "Earrings", "Ring",       "Bangles",   "Necklace",
        "Painting",   "Statue Head", "Piano",    "Gold bars",  "Diamond"})
    EXPECT_TRUE(library.exists(heist::lootModelTemplate(name))) << name;
  GameObject* root = world_.createObject("Root");
  for (const auto& f : std::filesystem::directory_iterator(kAssets + "/templates")) {
    if (f.path().extension() != ".json") continue;
    std::string error;
    EXPECT_NE(library.instantiate(f.path().stem().string(), root, error), nullptr)
        << f.path().filename() << ": " << error;
  }
}

// A won lock swings its door's leaves open about their hinges over about a second; the door
// object itself is hidden at once, as before, so its collider and the guards' obstacle go.
TEST_F(LevelMapWorld, AWonLockSwingsItsDoorOpenAndClearsTheWay) {
  struct Case {
    const char* lock;
    int leaves;
    const char* part;  // a part only this kind of door has
    float playerX;     // the doorway stands at x = 4
  };
  const Case cases[] = {{"lock_pin", 2, "Leaves/Hinge/Handle", 2.5f},
                        {"lock_safe", 1, "Leaves/Hinge/Dial", 5.5f},
                        {"lock_dialpad", 2, "Leaves/Hinge/Handle", 5.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    LevelMapParse p = parseLevelMap(
        withGrid("#####\n#S#.#\n#.L.#\n#.#E#\n#####\n", std::string("L = lock ") + c.lock + "\n"),
        "door.map");
    ASSERT_TRUE(p.ok) << p.error;
    GameObject* setup = world_.createObject("Setup");
    auto r = compile(p.map, setup);
    ASSERT_TRUE(r.ok) << r.error;
    // The player picks the lock from one side of the doorway.
    GameObject* player = world_.createObject("Player", setup);
    player->setTag("Player");
    player->transform().setPosition({c.playerX, 0, 4});
    world_.step(1.0 / 60);
    GameObject* door = below(setup, "Locked door");
    GameObject* frame = below(setup, "Door frame");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(below(door, c.part), nullptr);
    EXPECT_EQ(below(frame, "Keypad") != nullptr, std::string(c.lock) == "lock_dialpad");
    auto hinges = door->getComponentsInChildren<engine::DoorSwing>();
    ASSERT_EQ(hinges.size(), static_cast<size_t>(c.leaves));
    auto* obstacle = door->getComponent<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_TRUE(obstacle->closing());
    // Closed: each leaf lies across the doorway (the doorway runs along Z here).
    auto across = [](engine::DoorSwing* h) {
      engine::Vec3 along = h->transform().rotation().rotate({1, 0, 0});
      return std::abs(along.z);  // 1 across the doorway, 0 swung open
    };
    for (auto* h : hinges) EXPECT_NEAR(across(h), 1, 1e-3);

    door->getComponent<engine::LockActivator>()->Win();
    world_.step(1.0 / 60);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(obstacle->closing()) << "the guards may pass";
    for (int i = 0; i < 24; ++i) world_.step(1.0 / 60);  // under half a second in
    for (auto* h : hinges) {
      EXPECT_TRUE(h->gameObject().activeInHierarchy()) << "the leaf stays seen on the frame";
      EXPECT_EQ(h->transform().parent(), &frame->transform());
      EXPECT_GT(across(h), 0.1f);
      EXPECT_LT(across(h), 0.95f);
    }
    for (int i = 0; i < 60; ++i) world_.step(1.0 / 60);
    for (auto* h : hinges) {
      EXPECT_NEAR(across(h), 0, 1e-3) << "fully open";
      EXPECT_TRUE(h->opened());
      const float leafX = h->transform().child(0)->position().x;
      EXPECT_GT((leafX - 4) * (4 - c.playerX), 0.3f) << "swung away from the player";
    }
    setup->setActive(false);
    setup->setName("Done");
  }
}

// Props are furnished by model=, by a name that is a model's, or (the levels' unnamed
// furniture) by their size and cell; their box keeps its collider exactly.
TEST_F(LevelMapWorld, PropsAreFurnishedByModelNameOrSizeAndKeepTheirColliders) {
  struct Case {
    const char* legend;
    const char* model;  // the template drawn under the prop's box, "" for the plain box
  };
  const Case cases[] = {
      {"prop model=bed", "prop_bed"},
      {"prop model=shelves height=1", "prop_shelves"},
      {"prop model=box", ""},
      {"prop name=\"Getaway car\" size=0.9 height=1.4", "prop_getaway_car"},
      {"prop name=Crate height=0.8 size=0.45", "prop_crate"},
      {"near name=Crate", "prop_crate"},
      {"prop name=Sculpture height=0.8 size=0.45", ""},  // no model of that name
      {"prop size=0.5", ""},                             // too small for a set
      {"prop height=0.8 MeshRenderer.color=#ff0000", ""},
      // The levels' furniture, at row 1, column 3: the second of the five sets.
      {"prop height=0.8 color=#6d5a48 name=Furniture", "prop_bed"},
  };
  auto& library = world_.system<engine::TemplateLibrary>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    const std::string text =
        withGrid("######\n#S.p.#\n#...E#\n######\n", "p = " + std::string(c.legend) + "\n");
    LevelMapParse p = parseLevelMap(text, "prop.map");
    ASSERT_TRUE(p.ok) << p.error;
    engine::Json doc;
    std::string error;
    ASSERT_TRUE(heist::missionMapDocument(world_, p.map, &library, doc, error)) << error;
    std::string drawn;
    for (const auto& o : doc["objects"])
      if (o.contains("template") && o["template"].get<std::string>().rfind("prop_", 0) == 0 &&
          o["template"] != "prop_getaway_car")
        drawn = o["template"];
      else if (o.value("template", "") == "prop_getaway_car" && o.contains("parent"))
        drawn = "prop_getaway_car";
    EXPECT_EQ(drawn, c.model);

    GameObject* setup = world_.createObject("Setup");
    auto r = compile(p.map, setup);
    ASSERT_TRUE(r.ok) << r.error;
    GameObject* prop = nullptr;
    for (engine::Transform* t : setup->transform().children())
      if (t->gameObject().getComponent<engine::BoxCollider>() &&
          t->gameObject().transform().position().x == 6)
        prop = &t->gameObject();
    ASSERT_NE(prop, nullptr);
    // The world box the old plain box had: size x cell square, height high.
    const engine::LevelMapArg* size = p.map.legend.at('p').named("size");
    const engine::LevelMapArg* height = p.map.legend.at('p').named("height");
    const bool near = std::string(c.legend).rfind("near", 0) == 0;
    const float s = (size ? std::stof(size->value.text) : near ? 0.6f : 0.8f) * 2;
    const float h = height ? std::stof(height->value.text) : near ? 1.0f : 0.8f;
    auto* box = prop->getComponent<engine::BoxCollider>();
    const engine::Vec3 scale = prop->transform().lossyScale();
    EXPECT_NEAR(box->size.x * scale.x, s, 1e-4);
    EXPECT_NEAR(box->size.y * scale.y, h, 1e-4);
    EXPECT_NEAR(box->size.z * scale.z, s, 1e-4);
    EXPECT_NEAR(prop->transform().position().y, h / 2, 1e-4);
    EXPECT_GE(prop->getComponentsInChildren<engine::MeshRenderer>().size(),
              std::string(c.model).empty() ? 1u : 5u);
    if (!std::string(c.model).empty()) {
      // The model turns its back to the wall north of the cell; the box is not turned.
      ASSERT_EQ(prop->transform().childCount(), 1u);
      EXPECT_NEAR(prop->transform().child(0)->localEulerAngles().y, 180, 1e-2);
      EXPECT_NEAR(prop->transform().eulerAngles().y, 0, 1e-2);
    }
    setup->setActive(false);
    setup->setName("Done");
  }
  LevelMapParse bad =
      parseLevelMap(withGrid("####\n#Sp#\n#.E#\n####\n", "p = prop model=piano\n"), "bad.map");
  ASSERT_TRUE(bad.ok);
  engine::Json doc;
  std::string error;
  EXPECT_FALSE(heist::missionMapDocument(world_, bad.map, &library, doc, error));
  EXPECT_EQ(error.rfind("bad.map:", 0), 0u) << error;
  EXPECT_NE(error.find("expected model="), std::string::npos) << error;
}

// A career level's exit gets a getaway car parked on open ground beside it, off the way the
// win's van leaves, and drawn only (no collider: the navigation mesh is as before).
TEST_F(LevelMapWorld, AGetawayCarIsParkedBesideACareerExit) {
  const std::string grid =
      "##########\n#........#\n#........#\n#........#\n#S.....E.#\n##########\n";
  struct Case {
    const char* file;
    bool neighbourhood;
    bool car;
  };
  // The market's hall is laid out as "mission 0" too, but is no career level.
  const Case cases[] = {
      {"mission_07.map", false, true}, {"street.map", true, false}, {"hall.map", false, false}};
  for (const Case& k : cases) {
    const bool career = k.car;
    SCOPED_TRACE(k.file);
    std::string text = withGrid(grid);
    if (k.neighbourhood) text = "mission none\n" + text.substr(text.find("grid"));
    LevelMapParse p = parseLevelMap(text, k.file);
    ASSERT_TRUE(p.ok) << p.error;
    GameObject* setup = world_.createObject("Setup");
    auto r = compile(p.map, setup);
    ASSERT_TRUE(r.ok) << r.error;
    GameObject* car = below(setup, "Getaway car");
    ASSERT_EQ(car != nullptr, career);
    if (car) {
      // The exit at (14, 2): the west run is longest (the van's way), the car stands north.
      EXPECT_NEAR(car->transform().position().x, 14, 1e-3);
      EXPECT_NEAR(car->transform().position().z, 2 + 4.1f, 1e-3);
      EXPECT_NEAR(car->transform().eulerAngles().y, 0, 1e-2) << "nose out, to the north";
      EXPECT_TRUE(car->getComponentsInChildren<engine::Collider>().empty());
      EXPECT_GE(car->getComponentsInChildren<engine::MeshRenderer>().size(), 5u);
    }
    setup->setActive(false);
    setup->setName("Done");
  }
}
