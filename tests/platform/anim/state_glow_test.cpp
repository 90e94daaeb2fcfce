// A dial pad's key lights while its press plays: the glow follows the animator's state,
// lasts at least its hold time, comes again on a replay and goes with the object.
#include "platform/anim/state_glow.h"

#include <gtest/gtest.h>

#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"
#include "ui_anim_registry.h"

namespace engine {
namespace {

TypeRegistry& registry() {
  return testing::uiAnimRegistry();
}

struct KeyFixture : ::testing::Test {
  World world{registry()};
  GameObject* key = nullptr;
  Animator* animator = nullptr;
  Image* image = nullptr;
  StateGlow* glow = nullptr;
  const Color unlit{0.79f, 0.82f, 0.88f, 1};

  KeyFixture() {
    world.log().setEcho(false);
    key = world.createObject("Key5");
    key->addComponent<RectTransform>();
    image = key->addComponent<Image>();
    image->color = unlit;
    animator = key->addComponent<Animator>();
    animator->states = {{"Idle", 1, true, ""}, {"ButtonPress", 0.2f, false, ""}};
    glow = key->addComponent<StateGlow>();
    glow->hold = 0.35f;
    world.step(1.0 / 60);
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.step(1.0 / 60);
  }
};

TEST_F(KeyFixture, LightsForThePressAndItsHoldThenReturnsToItsOwnLook) {
  EXPECT_FALSE(glow->lit());
  animator->play("ButtonPress");
  seconds(0.1);
  EXPECT_TRUE(glow->lit());
  EXPECT_EQ(image->color, glow->litColor);
  EXPECT_GT(key->transform().localScale().x, 1.05f);  // it swells as well as changing colour
  seconds(0.2);                                       // past the 0.2 s press, inside the hold
  EXPECT_TRUE(glow->lit());
  seconds(0.2);
  EXPECT_FALSE(glow->lit());
  EXPECT_EQ(image->color, unlit);
  EXPECT_FLOAT_EQ(key->transform().localScale().x, 1);

  // The same key played twice in a row lights twice.
  animator->play("ButtonPress");
  seconds(0.1);
  EXPECT_TRUE(glow->lit());
}

TEST_F(KeyFixture, AHiddenKeyLosesItsGlowAndOtherStatesNeverLightIt) {
  animator->play("ButtonPress");
  seconds(0.1);
  ASSERT_TRUE(glow->lit());
  key->setActive(false);
  EXPECT_EQ(image->color, unlit);
  key->setActive(true);
  animator->play("Idle");
  seconds(0.1);
  EXPECT_FALSE(glow->lit());
}

TEST_F(KeyFixture, AKeyWhoseAnimatorStartsInThePressIsNotLitUntilPlayed) {
  GameObject* other = world.createObject("Key0");
  other->addComponent<RectTransform>();
  other->addComponent<Image>()->color = unlit;
  auto* a = other->addComponent<Animator>();
  a->states = {{"ButtonPress", 0.2f, false, ""}};  // its only, so its first, state
  auto* g = other->addComponent<StateGlow>();
  seconds(0.1);
  EXPECT_FALSE(g->lit());
  a->play("ButtonPress");
  seconds(0.1);
  EXPECT_TRUE(g->lit());
}

}  // namespace
}  // namespace engine
