#include "platform/ui/rect_transform.h"

#include "ui_fixture.h"

namespace engine::testing {
namespace {

using RectTransformTest = UiFixture;

// World corners against hand-computed values on a 1920×1080 screen (canvas scale 1, canvas
// centre at (960, 540)).
TEST_F(RectTransformTest, CornersFollowPivotAnchorsAndScale) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec3 scale;
    Vec3 bottomLeft, topRight;
  };
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {1, 1, 1},
       {910, 515, 0},
       {1010, 565, 0}},
      {"pivot bottom left",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {10, 20},
       {100, 50},
       {1, 1, 1},
       {970, 560, 0},
       {1070, 610, 0}},
      {"anchored top right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-5, -5},
       {200, 100},
       {1, 1, 1},
       {1715, 975, 0},
       {1915, 1075, 0}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -20},
       {1, 1, 1},
       {20, 10, 0},
       {1900, 1070, 0}},
      {"scaled about the pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 1},
       {0, 0},
       {100, 50},
       {2, 2, 1},
       {960, 440, 0},
       {1160, 540, 0}},
      {"bottom strip",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 30},
       {0, 60},
       {1, 1, 1},
       {0, 30, 0},
       {1920, 90, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt =
        element(c.what, {0, 0}, c.sizeDelta, nullptr, c.pivot, c.anchorMin, c.anchorMax);
    rt->setAnchoredPosition(c.anchored);
    rt->transform().setLocalScale(c.scale);
    auto corners = rt->worldCorners();
    expectNear(corners[0], c.bottomLeft);
    expectNear(corners[2], c.topRight);
    EXPECT_NEAR(rt->anchoredPosition().x, c.anchored.x, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, c.anchored.y, 1e-3f);
  }
}

// What a rectangle and a canvas know of their parents is kept between frames; every change
// of the parents shows at the next frame: a rectangle given to a parent that had none, a
// canvas moved under another canvas and back out, an outer canvas destroyed.
TEST_F(RectTransformTest, WhatIsKeptOfTheParentsFollowsEveryChangeOfThem) {
  GameObject* holder = world.createObject("Holder");  // no rectangle, outside any canvas
  GameObject* inner = world.createObject("Inner", holder);
  auto* innerCanvas = inner->addComponent<Canvas>();
  RectTransform* child = element("Child", {0, 0}, {10, 10}, inner);
  world.step(1.0 / 60);
  EXPECT_TRUE(innerCanvas->isRootCanvas());
  EXPECT_EQ(child->parentRect(), inner->getComponent<RectTransform>());

  GameObject* lone = world.createObject("Lone", holder);
  GameObject* leaf = world.createObject("Leaf", lone);
  auto* leafRect = leaf->addComponent<RectTransform>();
  world.step(1.0 / 60);
  EXPECT_EQ(leafRect->parentRect(), nullptr);
  auto* loneRect = lone->addComponent<RectTransform>();
  world.step(1.0 / 60);
  EXPECT_EQ(leafRect->parentRect(), loneRect) << "a rectangle given to a parent that had none";

  inner->transform().setParent(&canvasObject->transform());
  world.step(1.0 / 60);
  EXPECT_FALSE(innerCanvas->isRootCanvas()) << "moved under the fixture's canvas";
  inner->transform().setParent(&holder->transform());
  world.step(1.0 / 60);
  EXPECT_TRUE(innerCanvas->isRootCanvas()) << "moved back out";

  GameObject* outer = world.createObject("Outer");
  auto* outerCanvas = outer->addComponent<Canvas>();
  holder->transform().setParent(&outer->transform());
  world.step(1.0 / 60);
  EXPECT_FALSE(innerCanvas->isRootCanvas()) << "its parent moved under a canvas";
  world.destroy(outerCanvas);
  EXPECT_TRUE(innerCanvas->isRootCanvas()) << "the outer canvas is going";
}

TEST_F(RectTransformTest, CanvasScalesFromReferenceResolution) {
  world.input().setScreenSize({1280, 720});
  RectTransform* rt = element("a", {0, 0}, {1920, 1080}, nullptr, {0.5f, 0.5f}, {0, 0}, {1, 1});
  rt->sizeDelta = {0, 0};
  frame();
  EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-5f);
  // A full-screen child covers the whole 1280×720 screen.
  Rect r = rt->worldRect();
  EXPECT_NEAR(r.x, 0, 1e-3f);
  EXPECT_NEAR(r.y, 0, 1e-3f);
  EXPECT_NEAR(r.width, 1280, 1e-2f);
  EXPECT_NEAR(r.height, 720, 1e-2f);
  // An element anchored to the top right stays there when the screen changes.
  RectTransform* corner =
      element("corner", {-50, -50}, {100, 100}, nullptr, {0.5f, 0.5f}, {1, 1}, {1, 1});
  world.input().setScreenSize({1920, 1080});
  frame();
  expectNear(corner->worldCenter(), {1870, 1030, 0});
}

// Only rectangles switched on are laid out every frame: one switched off while the screen
// changed keeps its anchors as it comes back on, in time for the first frame it is drawn.
TEST_F(RectTransformTest, ARectangleSwitchedOffFollowsItsAnchorsAsItComesOn) {
  RectTransform* corner =
      element("corner", {-50, -50}, {100, 100}, nullptr, {0.5f, 0.5f}, {1, 1}, {1, 1});
  frame();
  expectNear(corner->worldCenter(), {1870, 1030, 0});
  corner->gameObject().setActive(false);
  world.input().setScreenSize({1280, 720});  // the canvas now scales by 2/3
  frame();
  corner->gameObject().setActive(true);
  expectNear(corner->worldCenter(), {1280 - 50 * 2.0f / 3, 720 - 50 * 2.0f / 3, 0});
  EXPECT_NEAR(corner->anchoredPosition().x, -50, 1e-3f);
}

TEST_F(RectTransformTest, OutsideTransformWritesMoveTheAnchoredPosition) {
  RectTransform* rt = element("a", {0, 0}, {100, 100}, nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Anchored at the bottom left: anchored (0, 0) sits at the canvas's bottom-left corner.
  expectNear(rt->transform().position(), {0, 0, 0});
  rt->transform().setPosition({300, 200, 0});
  EXPECT_NEAR(rt->anchoredPosition().x, 300, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 200, 1e-3f);
}

// The scroll helpers: a widget's world centre and a world point in a widget's space.
TEST_F(RectTransformTest, WidgetWorldPointAndWorldPointInWidget) {
  RectTransform* panel = element("panel", {100, 0}, {400, 300});
  panel->transform().setLocalScale({2, 2, 1});
  RectTransform* item = element("item", {10, 20}, {50, 40}, &panel->gameObject(), {0, 1});
  // local position (10, 20) plus ((0.5 - 0) * 50, (0.5 - 1) * 40) = (35, 0) in the panel's
  // space; the panel sits at (1060, 540) with scale 2.
  expectNear(item->widgetWorldPoint(), {1130, 540, 0});
  expectNear(item->widgetWorldPoint(), item->worldCenter());
  expectNear(panel->worldPointInWidget({1130, 540, 0}), {35, 0, 0});
  // With its own scale the widget point ignores it and the true centre does not.
  item->transform().setLocalScale({3, 3, 1});
  expectNear(item->widgetWorldPoint(), {1130, 540, 0});
  expectNear(item->worldCenter(), {1060 + 2 * (10 + 3 * 25), 540 + 2 * (20 - 3 * 20), 0});
}

TEST_F(RectTransformTest, ContainsScreenPointWithEdgesAndRotation) {
  RectTransform* rt = element("a", {0, 0}, {100, 50});
  EXPECT_TRUE(rectangleContainsScreenPoint(*rt, {960, 540}));
  EXPECT_TRUE(rectangleContainsScreenPoint(*rt, {910, 515}));  // the corner itself
  EXPECT_FALSE(rectangleContainsScreenPoint(*rt, {909, 540}));
  EXPECT_FALSE(rectangleContainsScreenPoint(*rt, {960, 566}));
  rt->transform().setLocalEulerAngles({0, 0, 90});  // now 50 wide, 100 high
  EXPECT_TRUE(rectangleContainsScreenPoint(*rt, {960, 585}));
  EXPECT_FALSE(rectangleContainsScreenPoint(*rt, {1000, 540}));
  rt->transform().setLocalScale({0, 1, 1});
  EXPECT_FALSE(rectangleContainsScreenPoint(*rt, {960, 540}));
}

}  // namespace
}  // namespace engine::testing
