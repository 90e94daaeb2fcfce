// A world with the UI types registered, a 1920×1080 screen, a canvas and an event system.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"

namespace engine::testing {

// The target of controls in tests: counts its calls and keeps the last argument.
class Counter : public Component {
 public:
  int hits = 0;
  // Holds an int after Hit and a bool after Flag, so a test must read it with the matching as<>().
  Value last;
  void Hit(int v) {
    ++hits;
    last = v;
  }
  void Flag(bool v) {
    ++hits;
    last = v;
  }
};

// The static is built on the first call and shared by every fixture after that, so the types are
// registered once per test program. The names given to Counter's operations are the ones that
// bound calls use.
inline TypeRegistry& uiRegistry() {
  static TypeRegistry r = [] {
    TypeRegistry reg;
    registerEngineTypes(reg);
    registerUiTypes(reg);
    reg.component<Counter>("Counter").op("Hit", &Counter::Hit).op("Flag", &Counter::Flag);
    return reg;
  }();
  return r;
}

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : world(uiRegistry()) {
    world.log().setEcho(false);
    // At this size the canvas scale is 1 and its centre is (960, 540), so element sizes and
    // offsets can be read as screen pixels from there.
    world.input().setScreenSize({1920, 1080});
    canvasObject = world.createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
    GameObject* es = world.createObject("EventSystem");
    events = es->addComponent<EventSystem>();
  }

  // An element with an image under `parent` (the canvas when none).
  RectTransform* element(const std::string& name, Vec2 anchored, Vec2 size,
                         GameObject* parent = nullptr, Vec2 pivot = {0.5f, 0.5f},
                         Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}) {
    GameObject* o = world.createObject(name, parent ? parent : canvasObject);
    auto* rt = o->addComponent<RectTransform>();
    rt->pivot = pivot;
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    // The offset runs from the anchors to the pivot, so both are set before it.
    rt->setAnchoredPosition(anchored);
    // The image is what makes an element drawable and a target for raycasts; tests that want
    // neither switch it off.
    o->addComponent<Image>();
    return rt;
  }

  void frame() { world.step(1.0 / 60.0); }
  // Each call is one frame of input and the button stays as set, so a click takes two calls: down,
  // then up.
  void mouse(Vec2 p, bool down) {
    world.input().setMousePosition(p);
    world.input().setMouseButton(0, down);
    frame();
  }

  // The pointers below refer to objects made in this world and are valid only as long as it keeps
  // them; the fixture does not delete them.
  World world;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

// Each axis is compared on its own, so a failure names the one that is off.
inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace engine::testing
