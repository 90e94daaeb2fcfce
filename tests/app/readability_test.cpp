// The runner's readability checks on a small screen built in the test: which texts count as
// visible, the font size they are drawn at, and the contrast against what lies behind them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands_layout.h"
#include "app/contrast.h"
#include "app/game.h"
#include "app/script_runner.h"
#include "platform/engine/world.h"
#include "platform/kits/kit_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using engine::Color;

Color hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
          static_cast<float>(rgb & 255) / 255, a};
}

TEST(Contrast, WorstCaseOverWhatCanShowThrough) {
  struct Case {
    const char* what;
    Color text;
    std::vector<Color> layers;  // bottom first
    float least, most;
  };
  const Case cases[] = {
      {"black on white", Color::black(), {Color::white()}, 20.9f, 21.0f},
      {"white on a deep green button", Color::white(), {hex(0x32823d)}, 4.6f, 4.8f},
      {"white on a light green button", Color::white(), {hex(0x3fa34d)}, 3.1f, 3.3f},
      // A see-through dark panel over the 3D view: a white world shows through it.
      {"white on a 40% dark panel", Color::white(), {hex(0x000000, 0.4f)}, 2.7f, 3.0f},
      {"white on a 90% dark panel", Color::white(), {hex(0x000000, 0.9f)}, 17.0f, 18.0f},
      // An opaque layer hides whatever was under it.
      {"white on red over a dark panel",
       Color::white(),
       {hex(0x000000, 0.5f), hex(0xd03030)},
       4.9f,
       5.2f},
      // Mid-grey words on a clear-ish panel can meet a world of their own shade.
      {"grey on a 50% grey panel", hex(0x808080), {hex(0x808080, 0.5f)}, 1.0f, 1.0f},
      // See-through words take on the backdrop's colour.
      {"half-clear white on black", Color{1, 1, 1, 0.5f}, {Color::black()}, 5.0f, 5.5f},
  };
  for (const Case& c : cases) {
    heist::Backdrop b;
    for (const Color& l : c.layers) b.cover(l);
    EXPECT_TRUE(b.known()) << c.what;
    const float r = b.worstContrast(c.text);
    EXPECT_GE(r, c.least) << c.what;
    EXPECT_LE(r, c.most) << c.what;
  }
  heist::Backdrop nothing;
  nothing.cover(Color::clear());
  EXPECT_FALSE(nothing.known()) << "a fully clear layer is not a backdrop";
}

std::filesystem::path tempDir(const std::string& name) {
  auto d =
      std::filesystem::temp_directory_path() / ("heist_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// A canvas with a panel, a label on it, a label straight over the 3D view, and pieces the
// checks must leave out: a closed (scaled to nothing) panel and a text under an opaque card.
struct ReadabilityFixture : ::testing::Test {
  std::filesystem::path data = tempDir("readability");
  heist::Game game;
  std::unique_ptr<heist::ScriptRunner> runner;
  engine::Image* panel = nullptr;
  engine::Text* onPanel = nullptr;
  engine::Text* overWorld = nullptr;

  void SetUp() override {
    heist::GameOptions o;
    o.dataDir = data.string();
    o.scene = "Demo";
    o.quiet = true;
    o.sets = {std::string("assets-dir=") + HEIST_SOURCE_DIR + "/assets"};
    std::string error;
    ASSERT_TRUE(game.init(o, error)) << error;
    runner = std::make_unique<heist::ScriptRunner>(game.world(), data, 1.0 / 60.0);
    heist::addLayoutCommands(*runner);
    engine::World& w = game.world();
    // The demo's own backdrop would stand behind everything: the 3D view shows instead.
    if (engine::GameObject* backdrop = w.find("Canvas/Backdrop")) backdrop->setActive(false);
    engine::GameObject* canvas = engine::kits::makeCanvas(w, "Checked", 50);
    panel = engine::kits::makeImage(w, "Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                    {800, 400}, hex(0x32823d));
    onPanel = engine::kits::makeText(w, "Label", &panel->gameObject(), {0, 0}, {1, 1}, {0, 0},
                                     {0, 0}, "Play", 28);
    onPanel->color = Color::white();
    overWorld = engine::kits::makeText(w, "Hint", canvas, {0.5f, 0.9f}, {0.5f, 0.9f}, {0, 0},
                                       {800, 80}, "Follow the beacons", 40);
    overWorld->color = hex(0x808080);
    engine::Image* closed = engine::kits::makeImage(w, "Closed", canvas, {0.5f, 0.2f}, {0.5f, 0.2f},
                                                    {0, 0}, {300, 100}, hex(0x101010));
    engine::kits::makeText(w, "Tiny", &closed->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0},
                           "hidden", 10)
        ->color = hex(0x202020);
    closed->transform().setLocalScale({0, 0, 0});
    engine::kits::makeText(w, "Under", canvas, {0.1f, 0.5f}, {0.1f, 0.5f}, {0, 0}, {100, 40},
                           "under", 10)
        ->color = hex(0x202020);
    engine::kits::makeImage(w, "Card", canvas, {0.1f, 0.5f}, {0.1f, 0.5f}, {0, 0}, {200, 100},
                            hex(0x303030));
  }
  void TearDown() override { std::filesystem::remove_all(data); }
  int run(const std::string& text, std::string& output) {
    auto file = data / "t.heist";
    std::ofstream(file) << text;
    std::ostringstream out;
    int status = runner->runFile(file, out);
    output = out.str();
    return status;
  }
};

TEST_F(ReadabilityFixture, FontSizesFollowTheScreenAndSkipWhatCannotBeSeen) {
  struct Case {
    const char* script;
    int status;
    const char* output;
  };
  const Case cases[] = {
      // 28 reference pixels are 28 px at 1920 x 1080 and 31.3 at 2400 x 1080.
      {"frames 1\nscreen 1920 1080\nexpect texts-at-least 31\n", 1,
       "Checked/Panel/Label \"Play\" 28.0 px"},
      {"frames 1\nscreen 2400 1080\nexpect texts-at-least 31\n", 0, "1 passed"},
      {"frames 1\nscreen 2400 1080\nexpect texts-at-least 50\n", 1, "Checked/Hint"},
      {"expect texts-at-least big\n", 2, "expected: expect texts-at-least PIXELS"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(run(c.script, output), c.status) << c.script << output;
    EXPECT_NE(output.find(c.output), std::string::npos) << c.script << "\ngot: " << output;
    // The closed panel's words and the ones under the card never count.
    EXPECT_EQ(output.find("hidden"), std::string::npos) << output;
    EXPECT_EQ(output.find("\"under\""), std::string::npos) << output;
  }
}

TEST_F(ReadabilityFixture, ContrastIsJudgedAgainstWhatLiesBehind) {
  std::string output;
  // White on deep green passes; grey straight over the 3D view can not be judged.
  EXPECT_EQ(run("frames 1\nexpect contrast-at-least 4.5\n", output), 0) << output;
  // A lighter button fails, naming the text and its ratio.
  panel->color = hex(0x3fa34d);
  EXPECT_EQ(run("frames 1\nexpect contrast-at-least 4.5\n", output), 1);
  EXPECT_NE(output.find("Checked/Panel/Label \"Play\" 3.2"), std::string::npos) << output;
  // A see-through panel lets a white world through behind white words.
  panel->color = hex(0x32823d, 0.5f);
  EXPECT_EQ(run("frames 1\nexpect contrast-at-least 4.5\n", output), 1);
  EXPECT_EQ(output.find("Hint"), std::string::npos) << output;
  EXPECT_EQ(run("expect contrast-at-least 30\n", output), 2);
}

TEST_F(ReadabilityFixture, WordsStayOnTheirPictureAndUncut) {
#ifdef HEIST_NO_PRESENT
  GTEST_SKIP() << "the words' extent needs the window's font";
#endif
  engine::World& w = game.world();
  engine::GameObject* canvas = w.find("Checked");
  ASSERT_NE(canvas, nullptr);
  // The demo's button lies under the panel: not this test's business.
  if (engine::GameObject* demo = w.find("Canvas/DemoButton")) demo->setActive(false);
  // A modal panel's dim, then a picture over the left of the label's words.
  engine::Image* dim = engine::kits::makeImage(w, "Dim", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0},
                                               hex(0x000000, 0.6f));
  engine::Image* cover = engine::kits::makeImage(w, "Cover", canvas, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                 {-40, 0}, {60, 200}, hex(0x303030));
  onPanel->text = "Play the job";
  struct Case {
    const char* what;
    int fontSize;
    bool dim, cover;
    int status;
    const char* output;
  } cases[] = {
      {"words on their panel", 28, false, false, 0, "1 passed"},
      // One word wider than the panel cannot wrap and runs past its edges.
      {"words past their panel", 180, false, false, 1, "px out on Checked/Panel"},
      {"words under a picture drawn after them", 28, false, true, 1,
       "\"Play the job\" cut by Checked/Cover"},
      // Behind a modal panel's dim, what lies over the words belongs to the layer above.
      {"words behind a dim", 28, true, true, 0, "1 passed"},
  };
  for (const Case& c : cases) {
    onPanel->fontSize = c.fontSize;
    onPanel->text = c.fontSize > 100 ? "Unbreakable" : "Play the job";
    dim->gameObject().setActive(c.dim);
    cover->gameObject().setActive(c.cover);
    std::string output;
    EXPECT_EQ(run("frames 1\nexpect texts-fit\n", output), c.status) << c.what << output;
    EXPECT_NE(output.find(c.output), std::string::npos) << c.what << "\ngot: " << output;
  }
}

TEST_F(ReadabilityFixture, TwoTextsWordsKeepApart) {
#ifdef HEIST_NO_PRESENT
  GTEST_SKIP() << "the words' extent needs the window's font";
#endif
  engine::World& w = game.world();
  engine::GameObject* canvas = w.find("Checked");
  ASSERT_NE(canvas, nullptr);
  if (engine::GameObject* demo = w.find("Canvas")) demo->setActive(false);  // the demo's own
  // Two column heads on the panel, as in a table's header row.
  engine::Text* held = engine::kits::makeText(w, "Held", &panel->gameObject(), {0.5f, 0.8f},
                                              {0.5f, 0.8f}, {0, 0}, {100, 40}, "Held", 40);
  engine::Text* each = engine::kits::makeText(w, "Each", &panel->gameObject(), {0.5f, 0.8f},
                                              {0.5f, 0.8f}, {0, 0}, {100, 40}, "Each", 40);
  held->alignment = each->alignment = engine::TextAnchor::MiddleCenter;
  engine::Image* dim = engine::kits::makeImage(w, "Dim", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0},
                                               hex(0x000000, 0.6f));
  engine::Text* over = engine::kits::makeText(w, "Over", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                              {400, 80}, "Play", 40);
  struct Case {
    const char* what;
    float apart;  // between the heads' middles, reference pixels
    bool dim;     // the dim and a text over it, over the panel's label
    int status;
    const char* output;
  } cases[] = {
      {"a word's width and a space apart", 130, false, 0, "1 passed"},
      {"run together", 75, false, 1, "Checked/Panel/Held \"Held\" runs into Checked/Panel/Each"},
      // A modal's words over the panel's are in a layer of their own.
      {"a modal's words over the panel's", 130, true, 0, "1 passed"},
  };
  for (const Case& c : cases) {
    held->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition(
        {-c.apart / 2, 0});
    each->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({c.apart / 2, 0});
    dim->gameObject().setActive(c.dim);
    over->gameObject().setActive(c.dim);
    std::string output;
    EXPECT_EQ(run("frames 1\nscreen 1920 1080\nexpect texts-apart\n", output), c.status)
        << c.what << output;
    EXPECT_NE(output.find(c.output), std::string::npos) << c.what << "\ngot: " << output;
  }
}

TEST_F(ReadabilityFixture, ControlsAFingerReachesShareNoPixels) {
  engine::World& w = game.world();
  engine::GameObject* canvas = w.find("Checked");
  ASSERT_NE(canvas, nullptr);
  engine::Button* a = engine::kits::makeButton(w, "A", canvas, {0, -380}, {300, 120}, "A");
  engine::Button* b = engine::kits::makeButton(w, "B", canvas, {200, -380}, {300, 120}, "B");
  // A dim that takes presses, over both: neither is reachable while it is up.
  engine::Image* dim = engine::kits::makeImage(w, "Dim", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0},
                                               hex(0x000000, 0.6f));
  (void)a;
  struct Case {
    const char* what;
    float bx;
    bool dim;
    int status;
    const char* output;
  } cases[] = {
      {"side by side", 320, false, 0, "1 passed"},
      {"overlapping", 200, false, 1, "Checked/A (810,100)-(1110,220) meets Checked/B"},
      {"overlapping under a dim", 200, true, 0, "1 passed"},
  };
  for (const Case& c : cases) {
    b->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({c.bx, -380});
    dim->gameObject().setActive(c.dim);
    std::string output;
    EXPECT_EQ(run("frames 1\nscreen 1920 1080\nexpect controls-clear\n", output), c.status)
        << c.what << output;
    EXPECT_NE(output.find(c.output), std::string::npos) << c.what << "\ngot: " << output;
  }
}

}  // namespace
