// The objective panel's lines and pictures for the mission in "Mission".
#include "level/texts.h"

#include "level_fixture.h"

namespace heist {
namespace {

// Builds an objective panel of three text lines and three pictures, then checks what it shows for
// a mission number. The first frame fills the panel from the "Mission" preference, so a test sets
// that before running a frame; later changes are applied by calling SetText directly. A fill that
// cannot be completed has to leave the lines as they were.
class TextsTest : public fixture::LevelTest {
 protected:
  void SetUp() override {
    texts = obj("Panel")->addComponent<Texts>();
    for (int i = 0; i < 3; ++i) {
      lines[i] = obj("Line" + std::to_string(i))->addComponent<engine::Text>();
      pictures[i] = obj("Picture" + std::to_string(i))->addComponent<engine::Image>();
    }
    texts->ob1 = lines[0];
    texts->ob2 = lines[1];
    texts->ob3 = lines[2];
    texts->character = pictures[0];
    texts->character1 = pictures[1];
    texts->character2 = pictures[2];
    for (int i = 0; i < 22; ++i) texts->avatars.push_back("objective_" + std::to_string(i));
  }
  // Returns copies, so a result kept by a test is a snapshot that later fills cannot alter.
  std::array<std::string, 3> shownLines() const {
    return {lines[0]->text, lines[1]->text, lines[2]->text};
  }
  Texts* texts = nullptr;
  engine::Text* lines[3] = {};
  engine::Image* pictures[3] = {};
};

TEST_F(TextsTest, FillsThePanelAtStartAndRegisters) {
  setPref("Mission", 16);
  frames(1);
  EXPECT_EQ(Texts::instance.get(), texts);
  EXPECT_EQ(shownLines(),
            (std::array<std::string, 3>{"Rob the bank", "Find Jewllery", "Get the cash"}));
  EXPECT_EQ(pictures[0]->sprite, "objective_2");
  EXPECT_EQ(pictures[1]->sprite, "objective_3");
  EXPECT_EQ(pictures[2]->sprite, "objective_16");
}

TEST_F(TextsTest, PanelStaysAsItWasWhenItCannotBeFilled) {
  frames(1);
  // With no mission stored the panel fills for mission 0, which becomes the baseline. Comparing
  // all three lines with it also catches a partial fill.
  const auto mission0 = shownLines();
  EXPECT_EQ(mission0[2], "Television");
  struct Case {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"an unknown mission", [&] { setPref("Mission", 17); }},
      {"a picture unset",
       [&] {
         setPref("Mission", 3);
         texts->character2.reset();
       }},
      {"too few pictures",
       [&] {
         setPref("Mission", 7);
         texts->avatars.resize(21);
       }},
  };
  for (const Case& c : cases) {
    c.arrange();
    texts->SetText();
    EXPECT_EQ(shownLines(), mission0) << c.what;
  }
}

}  // namespace
}  // namespace heist
