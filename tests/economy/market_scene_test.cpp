// The market scene's configuration against the game's data: the sell panel lists every kind
// of loot the missions hold, spelled as the maps spell it, each at a price, and the shop
// sells the ten furniture pieces the safehouse editor places.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "level/mission_items.h"
#include "platform/data/level_map.h"

namespace heist {
namespace {

const std::string kSource = HEIST_SOURCE_DIR;

nlohmann::json component(const std::string& type) {
  std::ifstream in(kSource + "/assets/scenes/black_market.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  for (const auto& o : scene["objects"])
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c["type"] == type) return c["fields"];
  ADD_FAILURE() << "no " << type << " in the market scene";
  return {};
}

TEST(MarketScene, TheSellPanelHasOnePricedRowForEveryLootKindOfTheMissions) {
  std::set<std::string> loot;
  for (int m = 0; m < MissionItems::kMissions; ++m) {
    char file[32];
    std::snprintf(file, sizeof file, "mission_%02d.map", m);
    engine::LevelMapParse parsed = engine::loadLevelMap(kSource + "/assets/levels/" + file);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    for (const auto& [letter, entry] : parsed.map.legend)
      if (entry.kind == engine::LevelMapKind::Loot) loot.insert(entry.positional(0)->value.text);
    for (const MissionObjective& o : MissionItems::row(m)->objectives)
      for (std::string_view n : o.names)
        if (!n.empty()) loot.insert(std::string(n));
  }
  std::set<std::string> rows;
  const nlohmann::json sell = component("Marketsell");
  for (const auto& row : sell["sb"]) {
    EXPECT_GT(row["price"].get<int>(), 0) << row["name"];
    EXPECT_TRUE(rows.insert(row["name"].get<std::string>()).second) << "twice: " << row["name"];
  }
  EXPECT_EQ(rows, loot);
}

TEST(MarketScene, TheShopSellsTheTenFurniturePieces) {
  std::set<std::string> names;
  const nlohmann::json shop = component("BuyFurniture");
  for (const auto& row : shop["Furnitureprint"]) names.insert(row["name"].get<std::string>());
  EXPECT_EQ(names, (std::set<std::string>{"Chair", "Stool", "Side Table", "Sofa", "Bed", "Table",
                                          "Shelf", "TV", "Lamp", "Plant"}));
}

}  // namespace
}  // namespace heist
