// A button or toggle answers a press: held, it and what stands on it draw darker and smaller;
// let go, they come back; each click sounds once on the interface's source. A disabled one
// does none of it, with the mouse or with a finger.
#include <memory>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_automation.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

class PressFeedbackTest : public UiFixture {
 protected:
  PressFeedbackTest() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "press";
    clip->samples.assign(AudioClip::kSampleRate / 20, 0.5f);  // 0.05 s
    world.system<AudioLibrary>().add(clip);
  }

  // What the window would draw for an object: its first item.
  UiDrawItem drawn(const GameObject& o) {
    UiDrawList list;
    list.build(world);
    for (const UiDrawItem& item : list.items())
      if (item.object == &o) return item;
    ADD_FAILURE() << o.name() << " is not drawn";
    return {};
  }
  size_t clicksSounding() { return interfaceSoundSource(world)->voiceCount(); }
};

TEST_F(PressFeedbackTest, HeldControlsDarkenAndShrinkWithTheirLabelAndSoundOncePerClick) {
  enum Kind { Push, Switch };
  enum Input { Mouse, Finger };
  struct Case {
    Kind kind;
    Input input;
    bool interactable;
  } cases[] = {{Push, Mouse, true},
               {Push, Finger, true},
               {Switch, Mouse, true},
               {Push, Mouse, false},
               {Switch, Finger, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " input " << c.input
                                      << " interactable " << c.interactable);
    RectTransform* rt = element("Control", {0, 0}, {300, 100});
    Selectable* control = nullptr;
    if (c.kind == Push)
      control = rt->gameObject().addComponent<Button>();
    else
      control = rt->gameObject().addComponent<Toggle>();
    control->interactable = c.interactable;
    GameObject* label = world.createObject("Label", &rt->gameObject());
    label->addComponent<RectTransform>()->sizeDelta = {200, 60};
    label->addComponent<Text>()->fontSize = 40;
    frame();
    const UiDrawItem rest = drawn(rt->gameObject());
    const UiDrawItem restLabel = drawn(*label);
    const size_t before = clicksSounding();

    const Vec2 at{960, 540};
    auto press = [&](bool down) {
      if (c.input == Mouse) {
        mouse(at, down);
      } else {
        if (down)
          world.input().touchDown(1, at);
        else
          world.input().touchUp(1, at);
        frame();
      }
    };
    press(true);
    for (int i = 0; i < 5; ++i) frame();  // held a twelfth of a second
    const UiDrawItem held = drawn(rt->gameObject());
    const UiDrawItem heldLabel = drawn(*label);
    if (c.interactable) {
      EXPECT_FLOAT_EQ(control->pressDepth(), 1);
      EXPECT_NEAR(held.rect.width, rest.rect.width * Selectable::kPressedScale, 0.01);
      EXPECT_NEAR(held.rect.center().x, rest.rect.center().x, 0.01);  // about its centre
      EXPECT_LT(held.color.r, rest.color.r * 0.8f);
      EXPECT_LT(heldLabel.fontSize, restLabel.fontSize);
      EXPECT_LT(heldLabel.color.g, restLabel.color.g);
    } else {
      EXPECT_EQ(control->pressDepth(), 0);
      EXPECT_EQ(held.rect, rest.rect);
      EXPECT_FLOAT_EQ(held.color.r, rest.color.r);
      EXPECT_FLOAT_EQ(heldLabel.fontSize, restLabel.fontSize);
    }
    EXPECT_EQ(clicksSounding(), before) << "no sound before the click";

    press(false);
    EXPECT_EQ(clicksSounding(), before + (c.interactable ? 1 : 0));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(control->pressDepth(), 0);
    const UiDrawItem after = drawn(rt->gameObject());
    EXPECT_EQ(after.rect, rest.rect);
    EXPECT_NEAR(after.color.r, rest.color.r, 0.05);  // only the selected tint stays
    world.destroy(&rt->gameObject());
    frame();
  }
}

TEST_F(PressFeedbackTest, ATapShorterThanAFrameStillShowsAndAPressDraggedOffLetsGo) {
  RectTransform* rt = element("Button", {0, 0}, {300, 100});
  auto* b = rt->gameObject().addComponent<Button>();
  frame();
  std::string why;
  ASSERT_TRUE(pressButton(rt->gameObject(), why)) << why;  // down, up and click at once
  EXPECT_FLOAT_EQ(b->pressDepth(), 1);
  EXPECT_EQ(clicksSounding(), 1u);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(b->pressDepth(), 0);

  // Held, then the pointer slides off: the button comes back up and nothing clicks.
  mouse({960, 540}, true);
  frame();
  EXPECT_GT(b->pressDepth(), 0);
  for (int i = 0; i < 10; ++i) mouse({100, 100}, true);
  EXPECT_EQ(b->pressDepth(), 0);
  mouse({100, 100}, false);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(clicksSounding(), 0u);  // the first click has rung out too
}

TEST_F(PressFeedbackTest, TheClickHasOneSourceThatOutlivesSceneChanges) {
  AudioSource* source = interfaceSoundSource(world);
  EXPECT_EQ(source, interfaceSoundSource(world));
  EXPECT_TRUE(source->gameObject().scene()->persistent);
  EXPECT_FALSE(source->playOnAwake);
}

}  // namespace
}  // namespace engine::testing
