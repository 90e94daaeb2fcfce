// The committed fuzz dictionary is the one the registry writes: a component or field added
// without it reaching fuzz/json.dict fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/json_dictionary.h"
#include "app/type_catalog.h"

TEST(FuzzDictionary, IsCurrentAndNamesEveryRegisteredTypeAndField) {
  engine::TypeRegistry registry;
  heist::registerAllTypes(registry);
  const std::string want = heist::fuzzJsonDictionary(registry);
  // Every name is in it once, as a quoted JSON string.
  for (const char* name :
       {"\"\\\"LevelMapSetup\\\"\"\n", "\"\\\"winEvents\\\"\"\n", "\"\\\"Directional\\\"\"\n"})
    EXPECT_NE(want.find(name), std::string::npos) << name;
  std::ifstream in(std::string(HEIST_SOURCE_DIR) + "/fuzz/json.dict", std::ios::binary);
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_EQ(committed.str(), want)
      << "fuzz/json.dict is out of date: build/release/tools/heist_json_dict > fuzz/json.dict";
}
