// A panel that comes up over the game with a dim under it (a ModalDim) is read on its own: its
// background hides whatever the display shows beneath it, so no prompt of the display (a lock's
// "Pick lock", the use button) is seen through its words.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/json_text.h"
#include "platform/engine/whole_file.h"

namespace {

namespace fs = std::filesystem;

TEST(ModalPanels, EveryDimmedPanelInEverySceneHidesWhatIsUnderIt) {
  int panels = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(HEIST_SOURCE_DIR) / "assets/scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::string text, error;
    ASSERT_TRUE(engine::readFileWhole(entry.path(), text, error)) << error;
    nlohmann::json scene;
    ASSERT_TRUE(engine::parseJsonText(text, scene, error)) << entry.path() << ": " << error;
    for (const auto& object : scene.value("objects", nlohmann::json::array())) {
      bool modal = false;
      std::string color;
      for (const auto& c : object.value("components", nlohmann::json::array())) {
        modal = modal || c.value("type", "") == "ModalDim";
        if (c.value("type", "") == "Image") color = c["fields"].value("color", "#ffffff");
      }
      if (!modal) continue;
      ++panels;
      // "#rrggbb" is opaque; "#rrggbbaa" must end in ff.
      const bool opaque = color.size() == 7 || (color.size() == 9 && color.substr(7) == "ff");
      EXPECT_TRUE(opaque) << entry.path().filename().string() << ": " << object.value("name", "?")
                          << " has the background " << color;
    }
  }
  EXPECT_GT(panels, 0) << "no dimmed panel found: the scenes moved?";
}

}  // namespace
