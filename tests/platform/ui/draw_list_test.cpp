// What the window is told to draw: a text's size follows its element's scale, as its
// rectangle does, so a panel scaled to nothing shows no words.
#include "platform/ui/ui_draw_list.h"

#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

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
    const UiDrawItem* text = nullptr;
    for (const UiDrawItem& item : list.items())
      if (item.kind == UiDrawItem::Kind::Text) text = &item;
    ASSERT_NE(text, nullptr) << c.scale;
    EXPECT_NEAR(text->fontSize, c.size, 1e-3) << "panel scaled " << c.scale;
  }
}

}  // namespace
}  // namespace engine::testing
