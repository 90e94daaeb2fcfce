// The safehouse scene as the scene generator writes it, against what the game relies on:
// the building stands on the layer the look highlight passes over, so looking at a floor or
// a wall never tints it green.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace heist {
namespace {

constexpr int kGeometryLayer = 9;  // skipped by the player's look highlight

TEST(SafehouseScene, FloorsWallsAndRoofsStandOnTheGeometryLayer) {
  std::ifstream in(std::string(HEIST_SOURCE_DIR) + "/assets/scenes/safehouse.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  int floors = 0, building = 0;
  for (const auto& o : scene["objects"]) {
    const std::string name = o.value("name", "");
    const bool floor = o.value("tag", "") == "Floor";
    const bool part = floor || name == "Wall" || name == "Lintel" ||
                      (name.size() > 5 && name.compare(name.size() - 5, 5, " Roof") == 0);
    if (!part) continue;
    floors += floor;
    ++building;
    EXPECT_EQ(o.value("layer", 0), kGeometryLayer) << name << " (id " << o["id"] << ")";
  }
  EXPECT_GE(floors, 6) << "the rooms' floors";
  EXPECT_GT(building, floors);
  // The player's look ray skips that layer.
  std::ifstream player(std::string(HEIST_SOURCE_DIR) + "/assets/templates/player.json");
  const nlohmann::json tpl = nlohmann::json::parse(player);
  bool skipped = false;
  for (const auto& o : tpl["objects"])
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c["type"] == "cam") skipped = (c["fields"]["detect"].get<int>() >> kGeometryLayer) & 1;
  EXPECT_TRUE(skipped);
}

}  // namespace
}  // namespace heist
