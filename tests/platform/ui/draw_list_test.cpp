// What the window is told to draw: a text's size follows its element's scale, as its
// rectangle does, so a panel scaled to nothing shows no words; on a screen of known density
// no text is drawn under 12 sp.
#include "platform/ui/ui_draw_list.h"

#include <cmath>

#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Builds a small panel with a label on the fixture's canvas, steps the world one frame, then
// builds a UiDrawList and reads back the items it holds. Sizes pass through three stages: the
// element's own font size, the canvas scale taken from the screen size, and the local scale of its
// parents. The step comes before the build in each case, so that changes to the screen or the
// panel have been laid out when the list is read.
class DrawListTest : public UiFixture {};

TEST_F(DrawListTest, ATextsSizeFollowsTheScaleOfItsPanel) {
  world.input().setScreenSize({960, 540});  // half the reference: the canvas scales by 0.5
  RectTransform* panel = element("Panel", {0, 0}, {600, 400});
  GameObject* label = world.createObject("Label", &panel->gameObject());
  label->addComponent<RectTransform>()->sizeDelta = {400, 80};
  label->addComponent<Text>()->fontSize = 40;
  struct Case {
    float scale, size;
  } cases[] = {{1, 20}, {0.5f, 10}, {0, 0}};
  for (const Case& c : cases) {
    panel->transform().setLocalScale({c.scale, c.scale, c.scale});
    world.step(1.0 / 60);
    UiDrawList list;
    list.build(world);
    // A panel scaled to 0 must still yield a text item, of size 0, so a missing item fails here
    // instead of passing as nothing drawn.
    const UiDrawItem* text = nullptr;
    for (const UiDrawItem& item : list.items())
      if (item.kind == UiDrawItem::Kind::Text) text = &item;
    ASSERT_NE(text, nullptr) << c.scale;
    EXPECT_NEAR(text->fontSize, c.size, 1e-3) << "panel scaled " << c.scale;
  }
}

TEST_F(DrawListTest, OnADenseScreenSmallTextsGrowTo12SpAndLargeOnesKeepTheirScale) {
  RectTransform* panel = element("Panel", {0, 0}, {600, 400});
  GameObject* label = world.createObject("Label", &panel->gameObject());
  label->addComponent<RectTransform>()->sizeDelta = {400, 80};
  auto* text = label->addComponent<Text>();
  text->text = "Run";
  // A phone of 420 dpi at 1080 pixels on its short side keeps its inches at other sizes.
  const float phone = 1080.0f / 420.0f;
  // Zero inches means the density is unknown and no minimum applies. Otherwise 12 sp is 12 * dpi /
  // 160 pixels: 31.5 at 420 dpi, 21 at 280. At 2400 by 1080 the canvas scales by sqrt(1.25), about
  // 1.118, so a 28 comes to 31.3 and is raised to 31.5, while a 96 is left at 107.3. The panel's
  // own scale is applied after the minimum: 31.5 * 0.5 = 15.75.
  struct Case {
    const char* what;
    Vec2 screen;
    float inches;
    int font;
    float panelScale, px;
  } cases[] = {
      {"a desktop window scales alone", {1280, 720}, 0, 28, 1, 28 * 2 / 3.0f},
      {"a small label on the phone", {2400, 1080}, phone, 20, 1, 31.5f},
      {"the finest print on the phone", {2400, 1080}, phone, 28, 1, 31.5f},
      {"a title on the phone", {2400, 1080}, phone, 96, 1, 96 * std::sqrt(1.25f)},
      {"4:3 on the phone (420 dpi)", {1440, 1080}, phone, 28, 1, 31.5f},
      {"720p on the phone (280 dpi)", {1280, 720}, phone, 28, 1, 21},
      {"a panel half grown in", {2400, 1080}, phone, 20, 0.5f, 15.75f},
      {"a panel scaled to nothing", {2400, 1080}, phone, 20, 0, 0},
  };
  for (const Case& c : cases) {
    world.input().setScreenSize(c.screen);
    world.input().setScreenShortSideInches(c.inches);
    text->fontSize = c.font;
    panel->transform().setLocalScale({c.panelScale, c.panelScale, c.panelScale});
    world.step(1.0 / 60);
    UiDrawList list;
    list.build(world);
    ASSERT_EQ(list.items().back().kind, UiDrawItem::Kind::Text) << c.what;
    EXPECT_NEAR(list.items().back().fontSize, c.px, 0.05) << c.what;
  }
}

TEST_F(DrawListTest, AShadowedTextDrawsItsShadowFirstDownAndToTheRight) {
  RectTransform* panel = element("Panel", {0, 0}, {600, 400});
  // With the panel's image off, the list holds the text's items alone and can be counted.
  panel->gameObject().getComponent<Image>()->setEnabled(false);
  GameObject* label = world.createObject("Label", &panel->gameObject());
  label->addComponent<RectTransform>()->sizeDelta = {400, 80};
  auto* text = label->addComponent<Text>();
  text->text = "Getaway!";
  text->fontSize = 64;
  text->color = {1, 0.8f, 0.2f, 0.5f};
  struct Case {
    Color shadow;
    size_t items;
  } cases[] = {{Color::clear(), 1}, {{0, 0, 0, 0.8f}, 2}};
  for (const Case& c : cases) {
    text->shadow = c.shadow;
    world.step(1.0 / 60);
    UiDrawList list;
    list.build(world);
    ASSERT_EQ(list.items().size(), c.items);
    const UiDrawItem& words = list.items().back();
    EXPECT_FLOAT_EQ(words.color.g, 0.8f);
    // A clear shadow adds no item, so front and back would be the same one.
    if (c.items < 2) continue;
    const UiDrawItem& under = list.items().front();
    EXPECT_EQ(under.text, "Getaway!");
    EXPECT_GT(under.rect.x, words.rect.x);
    // The y axis points up, so a smaller y is lower on the screen.
    EXPECT_LT(under.rect.y, words.rect.y);
    EXPECT_FLOAT_EQ(under.color.r, 0);
    EXPECT_FLOAT_EQ(under.color.a, 0.4f);  // its own alpha times the text's
  }
}

}  // namespace
}  // namespace engine::testing
