/*
 * Feeds simulated mouse and touch input to a UI world and checks which object is hit, which
 * pointer events it gets and in what order, and how buttons and toggles answer. Input set on the
 * world is acted on when a frame is stepped, so the tests step one before they read a log or a
 * selection; raycast() and pressButton() are called directly and answer at once. Recorder turns
 * callbacks into words, so that a whole sequence can be compared in one go. ControlTest binds
 * controls to a Counter, which shows a press as a hit count and a last argument.
 */
#include "platform/ui/event_system.h"

#include <string>
#include <vector>

#include "platform/ui/execute_events.h"
#include "platform/ui/mask.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_automation.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Records every pointer event it receives, in order.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> log;
  // Written by OnDrag alone, so it keeps the delta of the latest drag event after the drag has
  // ended.
  Vec2 lastDelta;
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData& d) override {
    log.push_back("drag");
    lastDelta = d.delta;
  }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, TopmostTargetIsTheLastDrawnOnTheHighestCanvas) {
  // Around the centre (960, 540), back spans x 760 to 1160, front 910 to 1010 and child 1035 to
  // 1085, so each x tried below picks out a different topmost object.
  RectTransform* back = element("back", {0, 0}, {400, 400});
  RectTransform* front = element("front", {0, 0}, {100, 100});
  RectTransform* child = element("child", {100, 0}, {50, 50}, &back->gameObject());
  UiSystem& ui = world.system<UiSystem>();
  frame();
  // front was added after back's subtree began, but back's child is drawn after back, and
  // front comes after back and its children.
  EXPECT_EQ(ui.raycast({960, 540}), &front->gameObject());
  EXPECT_EQ(ui.raycast({1060, 540}), &child->gameObject());
  // x = 1110 is past child's right edge but still inside back.
  EXPECT_EQ(ui.raycast({960 + 150, 540}), &back->gameObject());
  EXPECT_EQ(ui.raycast({10, 10}), nullptr);

  // Not a raycast target, disabled or inactive: hit through.
  front->gameObject().getComponent<Image>()->raycastTarget = false;
  // No frame is stepped between these changes and the raycasts: the flags are read at the time of
  // the call.
  EXPECT_EQ(ui.raycast({960, 540}), &back->gameObject());
  back->gameObject().getComponent<Image>()->setEnabled(false);
  EXPECT_EQ(ui.raycast({960, 540}), nullptr);
  // Turning off the parent's image leaves its child hittable; deactivating the parent object,
  // below, takes the child out as well.
  EXPECT_EQ(ui.raycast({1060, 540}), &child->gameObject());
  back->gameObject().setActive(false);
  EXPECT_EQ(ui.raycast({1060, 540}), nullptr);
  // back's image stays disabled from here on, so back itself cannot be the answer at the centre
  // again.
  back->gameObject().setActive(true);

  // A canvas with a higher sorting order wins regardless of age.
  GameObject* overlay = world.createObject("Overlay");
  overlay->addComponent<Canvas>()->sortingOrder = 5;
  RectTransform* popup = element("popup", {0, 0}, {10, 10}, overlay);
  canvas->sortingOrder = 0;
  frame();
  EXPECT_EQ(ui.raycast({960, 540}), &popup->gameObject());
  // -1 puts the overlay below the main canvas's 0, so front, a target again, wins at the point
  // popup held.
  overlay->getComponent<Canvas>()->sortingOrder = -1;
  front->gameObject().getComponent<Image>()->raycastTarget = true;
  EXPECT_EQ(ui.raycast({960, 540}), &front->gameObject());
}

TEST_F(EventSystemTest, MasksClipHitsToTheirRectangle) {
  RectTransform* view = element("view", {0, 0}, {100, 100});
  view->gameObject().addComponent<RectMask2D>();
  // The view's own image must not answer, or it could hide whether item was hit or clipped.
  view->gameObject().getComponent<Image>()->raycastTarget = false;
  // item spans x 960 to 1160 and the view 910 to 1010, so x = 1000 lies in both and x = 1100 in
  // item alone.
  RectTransform* item = element("item", {100, 0}, {200, 50}, &view->gameObject());
  UiSystem& ui = world.system<UiSystem>();
  frame();
  EXPECT_EQ(ui.raycast({1000, 540}), &item->gameObject());  // inside the view
  EXPECT_EQ(ui.raycast({1100, 540}), nullptr);              // item, but clipped away
}

TEST_F(EventSystemTest, ClickAndDragSequences) {
  RectTransform* a = element("a", {0, 0}, {200, 200});
  auto* rec = a->gameObject().addComponent<Recorder>();
  frame();

  // A press and release without moving is a click.
  mouse({960, 540}, true);
  // A move of (2, 1) is about 2.2 pixels, too short to start a drag.
  mouse({962, 541}, false);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));
  rec->log.clear();

  // Moving past the threshold begins a drag; each move drags; the release ends it and, as
  // the drag handler is the pressed object, it still gets its up and a click over it.
  mouse({960, 540}, true);
  mouse({965, 540}, true);  // under the 10-pixel threshold
  mouse({975, 540}, true);  // begins and drags
  mouse({990, 545}, true);
  // The delta is the move since the last frame, 990 - 975 = 15, not the 30 pixels since the press.
  EXPECT_NEAR(rec->lastDelta.x, 15, 1e-4f);
  mouse({990, 545}, false);
  EXPECT_EQ(rec->log,
            (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
  rec->log.clear();

  // Released outside: up but no click.
  mouse({960, 540}, true);
  // Jump and release arrive in one frame, so begin and drag are still sent before up and end. x =
  // 1500 is far beyond a's right edge at 1060, hence no click.
  mouse({1500, 540}, false);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
}

TEST_F(EventSystemTest, DraggingFromAButtonInsideADragAreaTakesTheClickAway) {
  RectTransform* area = element("area", {0, 0}, {600, 600});
  auto* rec = area->gameObject().addComponent<Recorder>();
  RectTransform* b = element("button", {0, 0}, {100, 100}, &area->gameObject());
  auto* button = b->gameObject().addComponent<Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  frame();
  mouse({960, 540}, true);
  // 40 pixels is past the threshold yet still over the button, which reaches x = 1010, so the
  // click is lost to the drag and not to leaving the button.
  mouse({1000, 540}, true);
  mouse({960, 540}, false);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());  // the button got its up when the drag began
  // The second drag is the move back to 960 in the frame of the release. There is no down or up,
  // because the button took the press.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
}

TEST_F(EventSystemTest, TouchesDriveTheSameEventsAndTakePrecedenceOverTheMouse) {
  RectTransform* a = element("a", {0, 0}, {200, 200});
  auto* rec = a->gameObject().addComponent<Recorder>();
  frame();
  world.input().setMousePosition({960, 540});
  // Mouse button and finger go down at the same spot in the same frame; the single "down" in the
  // log shows that only one of them is heard.
  world.input().setMouseButton(0, true);
  world.input().touchDown(3, {960, 540});
  frame();
  world.input().touchMove(3, {990, 540});
  frame();
  world.input().setMouseButton(0, false);
  // The finger lifts at x = 990, still inside a, so the drag ends with a click too.
  world.input().touchUp(3, {990, 540});
  frame();
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "up", "click", "end"}));
  rec->log.clear();
  // A tap (down and up within one frame) is a click too.
  world.input().touchDown(4, {960, 540});
  world.input().touchUp(4, {960, 540});
  frame();
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, SelectionFollowsPressesAndCanBeCleared) {
  RectTransform* b = element("b", {0, 0}, {100, 100});
  b->gameObject().addComponent<Button>();
  frame();
  mouse({960, 540}, true);
  mouse({960, 540}, false);
  // The selection outlasts the release; it changes with the next press or a direct call.
  EXPECT_EQ(events->selectedGameObject(), &b->gameObject());
  EXPECT_EQ(EventSystem::current(world), events);
  mouse({10, 10}, true);  // pressing nothing deselects
  mouse({10, 10}, false);
  EXPECT_EQ(events->selectedGameObject(), nullptr);
  events->setSelectedGameObject(&b->gameObject());
  events->clearSelection();
  EXPECT_EQ(events->selectedGameObject(), nullptr);
}

class ControlTest : public UiFixture {
 protected:
  ControlTest() {
    target = world.createObject("Target");
    counter = target->addComponent<Counter>();
  }
  Button* button(const std::string& name) {
    RectTransform* rt = element(name, {0, 0}, {100, 100});
    auto* b = rt->gameObject().addComponent<Button>();
    // The call finds its component and operation by name, so both strings must match what
    // uiRegistry() registers. The fixed argument 7 is what Hit receives.
    b->onClick.calls.push_back(Call{target, "Counter", "Hit", Value(7)});
    return b;
  }
  GameObject* target;
  Counter* counter;
};

TEST_F(ControlTest, ClicksRunTheBoundCallsOnlyWhenInteractable) {
  Button* b = button("b");
  frame();
  mouse({960, 540}, true);
  mouse({960, 540}, false);
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(*counter->last.as<int>(), 7);

  b->interactable = false;
  // Neither route may press a disabled button: the mouse click is ignored and pressButton()
  // returns false with a reason, so the count stays at 1.
  mouse({960, 540}, true);
  mouse({960, 540}, false);
  std::string why;
  EXPECT_FALSE(pressButton(b->gameObject(), why));
  EXPECT_NE(why.find("not interactable"), std::string::npos);
  EXPECT_EQ(counter->hits, 1);

  b->interactable = true;
  EXPECT_TRUE(pressButton(b->gameObject(), why)) << why;
  EXPECT_EQ(counter->hits, 2);
}

TEST_F(ControlTest, PressButtonRefusesWhatAPointerCouldNotPress) {
  RectTransform* plain = element("plain", {0, 0}, {10, 10});
  Button* hidden = button("hidden");
  hidden->gameObject().setActive(false);
  struct Case {
    GameObject* target;
    const char* reason;
  } cases[] = {{&plain->gameObject(), "no button"}, {&hidden->gameObject(), "not active"}};
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(pressButton(*c.target, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  // The hidden button is bound to the counter, so zero hits shows that a refused press runs no
  // calls.
  EXPECT_EQ(counter->hits, 0);
}

TEST_F(ControlTest, ToggleClickPassesTheNewValueToCallsWithoutAnArgument) {
  RectTransform* rt = element("t", {0, 0}, {100, 100});
  auto* toggle = rt->gameObject().addComponent<Toggle>();
  RectTransform* check = element("check", {0, 0}, {20, 20}, &rt->gameObject());
  toggle->graphic = check->gameObject().getComponent<Image>();
  // The empty Value leaves the argument open, so Flag receives the toggle's new state, unlike the
  // fixed 7 bound in button().
  toggle->onValueChanged.calls.push_back(Call{target, "Counter", "Flag", Value()});
  std::vector<bool> seen;
  toggle->addValueListener([&](bool on) { seen.push_back(on); });
  frame();
  std::string why;
  ASSERT_TRUE(pressButton(rt->gameObject(), why)) << why;
  // The toggle starts on, so one press turns it off and its check image is disabled with it.
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(*counter->last.as<bool>(), false);
  EXPECT_FALSE(check->gameObject().getComponent<Image>()->enabled());
  toggle->setIsOn(true);
  toggle->setIsOn(true);  // no change, no call
  // One hit from the press and one from the first setIsOn(true); the listener saw the same two
  // changes.
  EXPECT_EQ(counter->hits, 2);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  // This does change the value, from true to false, but runs no calls, so the count stays at 2.
  toggle->setIsOnWithoutNotify(false);
  EXPECT_EQ(counter->hits, 2);
}

}  // namespace
}  // namespace engine::testing
