// Text layout with the real font, and pictures drawn from their definitions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/present/bitmap.h"
#include "platform/present/font.h"
#include "platform/present/picture_library.h"

namespace {

using namespace engine;

// Holds one loaded font and one quad buffer that a test passes to layout again and again; the
// counts checked after a second layout hold only if layout replaces the earlier quads rather than
// adding to them.
struct FontTest : ::testing::Test {
  Font font;
  std::vector<GlyphQuad> quads;
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes gtest skip the test body, so no test lays out text with a
    // font that failed to load.
    ASSERT_TRUE(font.load(HEIST_FONT_FILE, error)) << error;
  }
  // Distinct baselines of the laid-out glyphs, top line first.
  std::vector<float> lines() const {
    std::vector<float> out;
    // Compares y1, a glyph's top edge, with the last one kept: a gap of up to 8 is taken as tall
    // and short letters on one line, a larger one as a new line. This needs quads in line order,
    // and a text size whose line spacing is above 8.
    for (const GlyphQuad& q : quads)
      if (out.empty() || std::abs(out.back() - q.y1) > 8) out.push_back(q.y1);
    return out;
  }
};

TEST_F(FontTest, WordsWrapAtTheBoxWidthAndNewlinesBreak) {
  const float size = 20;
  float word = font.measure("lockpick", size);
  // One and a half words wide: one word fits and two do not, so three words need three lines when
  // wrapping is on.
  TextBox box{0, 0, word * 1.5f, 200};
  font.layout("lockpick lockpick lockpick", size, box, TextAlignH::Left, TextAlignV::Top, true,
              quads);
  EXPECT_EQ(lines().size(), 3u);
  for (const GlyphQuad& q : quads) EXPECT_LE(q.x1, box.width + 1);
  // Same text and box with wrapping off: the line runs past the box's width instead of breaking.
  font.layout("lockpick lockpick lockpick", size, box, TextAlignH::Left, TextAlignV::Top, false,
              quads);
  EXPECT_EQ(lines().size(), 1u);
  // Newlines give no quads, so a, b and c make three; the blank line between b and c leaves no
  // trace in the buffer.
  font.layout("a\nb\n\nc", size, {0, 0, 500, 200}, TextAlignH::Left, TextAlignV::Top, true, quads);
  EXPECT_EQ(quads.size(), 3u);
  // A word wider than the box stays whole on its own line.
  font.layout("unbreakable", size, {0, 0, 10, 200}, TextAlignH::Left, TextAlignV::Top, true, quads);
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_EQ(quads.size(), 11u);
}

TEST_F(FontTest, AlignmentPlacesTheLineInTheBox) {
  // Spans x from 100 to 500 and y from 50 to 150, with its middle at (300, 100); the expectations
  // below come from these numbers, with some slack for the space around the glyphs' ink.
  TextBox box{100, 50, 400, 100};
  auto span = [&](TextAlignH h, TextAlignV v) {
    font.layout("Vault", 24, box, h, v, true, quads);
    // Start values far outside the box: if layout gave no quads they would stay as they are and
    // the checks below would fail.
    float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const GlyphQuad& q : quads)
      lo = std::min(lo, q.x0), hi = std::max(hi, q.x1), bottom = std::min(bottom, q.y0),
      top = std::max(top, q.y1);
    return std::array<float, 4>{lo, hi, bottom, top};
  };
  auto left = span(TextAlignH::Left, TextAlignV::Top);
  auto centre = span(TextAlignH::Center, TextAlignV::Middle);
  auto right = span(TextAlignH::Right, TextAlignV::Bottom);
  EXPECT_NEAR(left[0], 100, 4);
  EXPECT_NEAR((centre[0] + centre[1]) / 2, 300, 4);
  EXPECT_NEAR(right[1], 500, 4);
  EXPECT_LE(left[3], 150.5f);                        // top: below the box's top edge
  EXPECT_NEAR((centre[2] + centre[3]) / 2, 100, 6);  // middle
  EXPECT_GE(right[2], 49.5f);                        // bottom: above the box's bottom edge
  // Index 3 is the text's top and 2 its bottom, with y growing upwards: the bottom-aligned line
  // must lie wholly below the top-aligned one.
  EXPECT_LT(right[3], left[2]);
}

// The atlas is packed into the smallest rectangle that holds it: every glyph that has ink has
// its box inside the atlas with ink in it, at small sizes and at the largest.
TEST_F(FontTest, EveryGlyphIsWholeInTheAtlasAtEverySize) {
  for (float size : {8.0f, 31.0f, 96.0f, 256.0f}) {
    SCOPED_TRACE(size);
    const FontAtlas& a = font.atlas(size);
    ASSERT_EQ(a.coverage.size(), static_cast<size_t>(a.width) * a.height);
    // The table has an entry for each code from kFirst to kLast, both included, hence the + 1.
    ASSERT_EQ(a.glyphs.size(), static_cast<size_t>(FontAtlas::kLast - FontAtlas::kFirst + 1));
    for (char c : std::string("AWgjQ@%&{}|~09")) {
      const FontAtlas::Glyph* g = a.glyph(static_cast<unsigned char>(c));
      ASSERT_NE(g, nullptr);
      // Texture coordinates run from 0 to 1 across the atlas; multiplying by its size gives the
      // glyph's pixel box, with x1 and y1 exclusive.
      const int x0 = static_cast<int>(g->u0 * a.width), x1 = static_cast<int>(g->u1 * a.width);
      const int y0 = static_cast<int>(g->v0 * a.height), y1 = static_cast<int>(g->v1 * a.height);
      ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= a.width && y1 <= a.height && x1 > x0 && y1 > y0) << c;
      int ink = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += a.coverage[static_cast<size_t>(y) * a.width + x] > 0;
      // More than a twentieth of the box must be inked: a 10 by 20 box needs at least 11 pixels.
      // The division rounds down, so a box under 20 pixels still needs one.
      EXPECT_GT(ink, (x1 - x0) * (y1 - y0) / 20) << c;
    }
  }
}

TEST(Utf8, CodepointsAndBadBytes) {
  // Sequences of one, two and three bytes, then 0xff, which cannot occur in UTF-8. The index goes
  // 0, 1, 3, 6, 7, so the bad byte gives '?' and still moves it on; a caller looping to the end of
  // the string relies on that.
  std::string s = "a\xc3\xa9\xe2\x82\xac\xff";
  size_t i = 0;
  EXPECT_EQ(nextCodepoint(s, i), 'a');
  EXPECT_EQ(nextCodepoint(s, i), 0xe9u);
  EXPECT_EQ(nextCodepoint(s, i), 0x20acu);
  EXPECT_EQ(nextCodepoint(s, i), static_cast<std::uint32_t>('?'));
  EXPECT_EQ(i, s.size());
  std::string cut = "\xe2\x82";  // a sequence cut short never reads past the end
  i = 0;
  EXPECT_EQ(nextCodepoint(cut, i), static_cast<std::uint32_t>('?'));
  EXPECT_LE(i, cut.size());
}

TEST(Pictures, ShapesDrawWithCoverageAndLaterShapesOnTop) {
  PictureLibrary lib;
  std::string error;
  // The two fills use both colour notations: hex text, and an array whose parts run from 0 to 1,
  // so the star's 1 becomes 255 in the bitmap.
  auto doc = nlohmann::json::parse(R"({"pictures": {"badge": {"size": [40, 40], "shapes": [
      {"shape": "circle", "center": [20, 20], "radius": 18, "fill": "#ff0000"},
      {"shape": "star", "center": [20, 20], "radius": 10, "fill": [0, 0, 1]}]}}})");
  ASSERT_TRUE(lib.loadDocument(doc, "test.json", error)) << error;
  const Bitmap* b = lib.find("badge");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->at(0, 0)[3], 0);  // the corner is outside every shape
  const std::uint8_t* centre = b->at(20, 20);
  EXPECT_EQ(centre[2], 255);  // the star covers the circle
  EXPECT_EQ(centre[3], 255);
  // 16 pixels above the centre: within the circle's radius of 18 but beyond the star's 10, so the
  // red is still seen here.
  const std::uint8_t* ring = b->at(20, 4);  // inside the circle, outside the star
  EXPECT_GT(ring[0], 200);
  EXPECT_LT(ring[2], 50);
  EXPECT_EQ(lib.find("missing"), nullptr);
}

TEST(Pictures, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* json;
    const char* where;
  };
  // Every text is well-formed JSON, since parse would throw otherwise; what is wrong is the
  // definition. The less obvious ones: a point with a single coordinate, a border of 3 that cannot
  // fit twice into a height of 4, and a fill2 without a fill to blend from.
  for (
      Case c :
      {Case{R"({"pics": {}})", "test.json: expected an object with \"pictures\""},
       Case{R"({"pictures": {"a": {"size": [0, 5], "shapes": []}}})", "pictures.a.size"},
       Case{R"({"pictures": {"a": {"size": [4, 4]}}})", "pictures.a.shapes"},
       Case{R"({"pictures": {"a": {"size": [4, 4], "shapes": [{"shape": "blob"}]}}})",
            "pictures.a.shapes[0]: \"shape\""},
       Case{
           R"({"pictures": {"a": {"size": [4, 4], "shapes": [{"shape": "circle", "center": [1, 1], "radius": 2, "fill": "#12"}]}}})",
           "pictures.a.shapes[0]: \"fill\""},
       Case{
           R"({"pictures": {"a": {"size": [4, 4], "shapes": [{"shape": "polygon", "points": [[0, 0], [1]]}]}}})",
           "\"points\""},
       Case{R"({"pictures": {"a": {"size": [8, 4], "border": 3, "shapes": []}}})",
            "pictures.a.border"},
       Case{
           R"({"pictures": {"a": {"size": [4, 4], "shapes": [{"shape": "rect", "rect": [0, 0, 4, 4], "fill2": "#ffffff"}]}}})",
           "\"fill2\""}}) {
    PictureLibrary lib;
    std::string error;
    EXPECT_FALSE(lib.loadDocument(nlohmann::json::parse(c.json), "test.json", error)) << c.json;
    // Looks for the place inside the message, so the wording around it may change without breaking
    // the test.
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
}

TEST(Pictures, AGradientRunsFromTheShapesTopToItsFootAndABorderIsKept) {
  PictureLibrary lib;
  std::string error;
  auto doc = nlohmann::json::parse(R"({"pictures": {"sky": {"size": [4, 40], "border": 2,
      "shapes": [{"shape": "rect", "rect": [0, 0, 4, 40], "fill": "#000000", "fill2": "#ff0000"}]}}})");
  ASSERT_TRUE(lib.loadDocument(doc, "test.json", error)) << error;
  const Bitmap* b = lib.find("sky");
  ASSERT_NE(b, nullptr);
  // A linear blend taken at pixel centres gives red of about 3, 131 and 252 in rows 0, 20 and 39,
  // which the limits here allow for.
  EXPECT_LT(b->at(1, 0)[0], 10);
  EXPECT_NEAR(b->at(1, 20)[0], 128, 8);
  EXPECT_GT(b->at(1, 39)[0], 245);
  EXPECT_EQ(lib.border("sky"), 2);
  // An unknown name gives a border of 0 rather than an error, so border alone cannot tell a
  // missing picture from one without a frame.
  EXPECT_EQ(lib.border("missing"), 0);
}

// The panels and buttons of every screen share these pictures: inside their frame they are
// opaque, so a menu behind a dialog never shows through it.
TEST(Pictures, TheSharedPanelAndButtonAreOpaqueInside) {
  PictureLibrary lib;
  std::string error;
  ASSERT_TRUE(lib.loadFolder(std::string(HEIST_SOURCE_DIR) + "/assets/pictures", error)) << error;
  for (const char* name : {"panel", "button"}) {
    const Bitmap* b = lib.find(name);
    ASSERT_NE(b, nullptr) << name;
    const int border = lib.border(name);
    // The frame's own pixels may be transparent, for example at rounded corners, so the loops
    // below start and stop one border width in from the edges.
    EXPECT_GT(border, 0) << name;
    for (int y = border; y < b->height - border; ++y)
      for (int x = border; x < b->width - border; ++x)
        ASSERT_EQ(b->at(x, y)[3], 255) << name << " at " << x << ", " << y;
  }
}

TEST(Pictures, TheAssetDefinitionsDrawEveryPictureTheGameNames) {
  PictureLibrary lib;
  std::string error;
  ASSERT_TRUE(lib.loadFolder(std::string(HEIST_SOURCE_DIR) + "/assets/pictures", error)) << error;
  // Both spellings of the duffle bag are looked up, so both must resolve to a picture.
  for (const char* name : {"button", "panel", "padlock", "star", "Laptop", "Necklace", "Camera",
                           "Duffle bag", "Duffle Bag", "Statue Head", "Cash", "Avatar0"}) {
    const Bitmap* b = lib.find(name);
    ASSERT_NE(b, nullptr) << name;
    int opaque = 0;
    // Starts at byte 3 and steps by 4 to read just the alpha of the RGBA pixels; more than a tenth
    // of them must be over half opaque.
    for (size_t i = 3; i < b->rgba.size(); i += 4) opaque += b->rgba[i] > 128;
    EXPECT_GT(opaque, b->width * b->height / 10) << name << " is nearly empty";
  }
}

TEST(Bitmaps, PngRoundTripKeepsRowsFromTheTop) {
  // Width and height differ, and the two marked corners differ in colour, so swapped axes, flipped
  // rows or swapped red and blue would all show after the round trip.
  Bitmap img(3, 2);
  img.at(0, 0)[0] = 255, img.at(0, 0)[3] = 255;  // top left red
  img.at(2, 1)[2] = 255, img.at(2, 1)[3] = 255;  // bottom right blue
  std::filesystem::path file = std::filesystem::temp_directory_path() / "heist_bitmap_test.png";
  std::string error;
  ASSERT_TRUE(writePng(file, img, error)) << error;
  Bitmap back;
  ASSERT_TRUE(readPng(file, back, error)) << error;
  std::filesystem::remove(file);
  EXPECT_EQ(back.rgba, img.rgba);
  // With two rows, flipping moves the red pixel from (0, 0) to (0, 1) and the blue one from (2, 1)
  // to (2, 0); the columns stay.
  img.flipRows();
  EXPECT_EQ(img.at(0, 1)[0], 255);
  EXPECT_EQ(img.at(2, 0)[2], 255);
  // An image without pixels is refused with false.
  EXPECT_FALSE(writePng(file, Bitmap{}, error));
}

// A screenshot's name is easy to guess: a link planted under it never leads the picture out of
// the data folder, and a FIFO there cannot hang the game.
TEST(Bitmaps, APngIsNeverWrittenThroughALinkOrIntoAFifo) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("heist_png_" + std::to_string(::getpid()));
  // Clears what an earlier run with the same id may have left: create_symlink and mkfifo both fail
  // when the name already exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  { std::ofstream(dir / "outside.txt") << "outside"; }
  fs::create_symlink(dir / "outside.txt", dir / "data" / "screenshot-1.png");
  // Opening a FIFO for writing normally blocks until a reader comes, and none does here, so a
  // writePng that simply opened it would hang this test rather than fail an expectation.
  ASSERT_EQ(::mkfifo((dir / "data" / "screenshot-2.png").c_str(), 0644), 0);
  Bitmap img(2, 2);
  std::string error;
  EXPECT_FALSE(writePng(dir / "data" / "screenshot-1.png", img, error));
  EXPECT_NE(error.find("is a link out of its folder"), std::string::npos) << error;
  EXPECT_FALSE(writePng(dir / "data" / "screenshot-2.png", img, error));
  EXPECT_NE(error.find("is not a file (a FIFO)"), std::string::npos) << error;
  // The refusal alone is not enough: opening the link's target for writing could already have
  // emptied it, so its content is read back too.
  std::ifstream in(dir / "outside.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "outside");
  fs::remove_all(dir);
}

}  // namespace
