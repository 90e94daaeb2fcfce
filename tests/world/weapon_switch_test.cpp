// The tool wheel: which child the holder shows frame by frame, and where the wheel and the
// objective panel end after presses of their toggles.
#include "world/weapon_switch.h"

#include "platform/engine/game_object.h"
#include "world_fixture.h"

namespace heist {
namespace {

// Records which tool the holder shows when the starts of a frame run, before any Update.
class StartProbe : public engine::Component {
 public:
  engine::GameObject* holder = nullptr;
  // Stays -1 if no tool is active when Start runs; with several active, the loop keeps the highest
  // index.
  int seen = -1;
  void Start() override {
    for (size_t i = 0; i < holder->transform().childCount(); ++i)
      if (holder->transform().child(i)->gameObject().activeSelf()) seen = static_cast<int>(i);
  }
};

// make() must run before a test uses ws or shown(), since the pointers are null until then.
// Calling it again points them at the new objects.
class WeaponSwitchTest : public WorldFixture {
 protected:
  // A holder of `tools` children and the wheel on its object.
  void make(int tools) {
    holder = world->createObject("Weapon Holder");
    // Tool 0 alone starts active, so another index from shown() means something has switched the
    // tools since.
    for (int i = 0; i < tools; ++i)
      world->createObject("Tool " + std::to_string(i), holder)->setActive(i == 0);
    button = world->createObject("Attack");
    wheel = world->createObject("Wheel");
    panel = world->createObject("Objective");
    panel->setActive(false);
    // The holder is not handed to the component here; the first test checks that weaponholder
    // points to it after one frame.
    ws = world->createObject("Wheel control")->addComponent<WeaponSwitch>();
    ws->buttonobj = button;
    ws->wheel = wheel;
    ws->objective = panel;
  }
  // Gives the active tool's index, -1 for none and -2 for several. With tools 1 and 3 active,
  // found becomes 1 and the visit to 3 returns -2, so a tool left on fails the comparison.
  int shown() const {
    int found = -1;
    for (size_t i = 0; i < holder->transform().childCount(); ++i)
      if (holder->transform().child(i)->gameObject().activeSelf()) {
        if (found >= 0) return -2;  // more than one
        found = static_cast<int>(i);
      }
    return found;
  }

  engine::GameObject *holder = nullptr, *button = nullptr, *wheel = nullptr, *panel = nullptr;
  WeaponSwitch* ws = nullptr;
};

TEST_F(WeaponSwitchTest, TheFifthToolShowsUntilTheFirstFrameThenTheFirst) {
  reg.component<StartProbe>("StartProbe");
  make(5);
  // make() leaves tool 0 active, so the probe can see 4 only if the wheel control's Start has run
  // before its own.
  auto* probe = world->createObject("Probe")->addComponent<StartProbe>();
  probe->holder = holder;
  frames(1);
  EXPECT_EQ(ws->weaponholder.get(), holder);
  EXPECT_EQ(probe->seen, 4) << "Start shows tool 4 until the frame's Update";
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(ws->selectedweapon, 0);
}

TEST_F(WeaponSwitchTest, OnlyToolsTheHolderHasAreShown) {
  // Valid indexes run from 0 to tools - 1. With 3 tools, asking for 2 shows 2, while 3 is one past
  // the end and falls back to 0, as -1 does.
  struct Case {
    int tools, asked, shown;
    bool button;  // the attack control after the request
  } cases[] = {
      {5, 1, 1, true}, {5, 2, 2, true},  {5, 3, 3, true},  {5, 4, 4, false},  {5, 5, 0, false},
      {3, 2, 2, true}, {3, 3, 0, false}, {3, 4, 0, false}, {5, -1, 0, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own world, because a second wheel beside a living one does not take
    // charge. The old objects go with the old world, so make() has to refill the pointers before
    // they are used.
    world = std::make_unique<engine::World>(reg);
    world->log().setEcho(false);
    make(c.tools);
    frames(1);
    // Switched off first, so a true in the table proves that the request turned it on.
    button->setActive(false);
    ws->weaponNmbr(c.asked);
    frames(1);
    EXPECT_EQ(shown(), c.shown) << c.tools << " tools, asked for " << c.asked;
    EXPECT_EQ(button->activeSelf(), c.button) << c.tools << " tools, asked for " << c.asked;
  }
}

TEST_F(WeaponSwitchTest, TheChangeComesInTheNextFrameAndToolZeroHidesTheBlades) {
  make(5);
  auto* crowbar = world->createObject("Crowbar button");
  auto* knife = world->createObject("Knife button");
  ws->crowbar = crowbar;
  ws->knife = knife;
  frames(1);
  ws->weaponNmbr(3);
  EXPECT_EQ(shown(), 0) << "nothing changes before the frame";
  frames(1);
  EXPECT_EQ(shown(), 3);
  // Both are turned on by hand, so the false checks below can pass only if choosing tool 0 hides
  // them.
  crowbar->setActive(true);
  knife->setActive(true);
  ws->weaponNmbr(0);
  frames(1);
  EXPECT_EQ(shown(), 0);
  EXPECT_FALSE(crowbar->activeSelf());
  EXPECT_FALSE(knife->activeSelf());
}

TEST_F(WeaponSwitchTest, ASecondWheelLeavesTheFirstInCharge) {
  make(5);
  frames(1);
  auto* second = world->createObject("Second")->addComponent<WeaponSwitch>();
  frames(1);
  EXPECT_EQ(WeaponSwitch::instance.get(), ws);
  EXPECT_FALSE(second->weaponholder);
}

TEST_F(WeaponSwitchTest, TheWheelOpensInHalfASecondAndEndsWhereTheLastPressSentIt) {
  make(5);
  // Starting from the closed pose means that the later checks for position 0 and scale 1 prove a
  // real move.
  wheel->transform().setLocalPosition(WeaponSwitch::kWheelClosed);
  wheel->transform().setLocalScale({0, 0, 0});
  frames(1);
  ws->tween();
  EXPECT_TRUE(ws->w_W);
  frames(3);  // inside the pause: not moved yet, already growing
  EXPECT_EQ(wheel->transform().localPosition(), WeaponSwitch::kWheelClosed);
  EXPECT_GT(wheel->transform().localScale().x, 0);
  seconds(0.5);
  EXPECT_NEAR(wheel->transform().localPosition().x, 0, 1e-3);
  EXPECT_NEAR(wheel->transform().localScale().x, 1, 1e-3);

  // The cases share one wheel and run in order, each starting where the last ended: open, open,
  // closed, open. An even number of presses keeps the state and an odd number flips it, so
  // reordering them changes the expected results.
  struct Case {
    const char* what;
    int presses;
    bool open;
  } cases[] = {{"a quick double press: closing, then open again", 2, true},
               {"one press closes", 1, false},
               {"three quick presses from closed", 3, true},
               {"a double press from open", 2, true}};
  for (const Case& c : cases) {
    for (int p = 0; p < c.presses; ++p) {
      ws->tween();
      // The long wait comes after the last press, so a later press can arrive while the wheel is
      // still moving.
      frames(4);
    }
    seconds(0.6);
    EXPECT_EQ(ws->w_W, c.open) << c.what;
    const engine::Vec3 goal = c.open ? engine::Vec3{0, 0, 0} : WeaponSwitch::kWheelClosed;
    EXPECT_NEAR(wheel->transform().localPosition().x, goal.x, 1e-3) << c.what;
    EXPECT_NEAR(wheel->transform().localPosition().y, goal.y, 1e-3) << c.what;
    EXPECT_NEAR(wheel->transform().localScale().x, c.open ? 1 : 0, 1e-3) << c.what;
  }
}

TEST_F(WeaponSwitchTest, TheObjectivePanelHidesAtOnceAndShowsAtOnce) {
  make(5);
  frames(1);
  ws->tween2();
  EXPECT_TRUE(panel->activeSelf());
  seconds(0.6);
  EXPECT_NEAR(panel->transform().localScale().x, 1, 1e-3);
  ws->tween2();
  EXPECT_FALSE(panel->activeSelf()) << "closing hides it before its slide";
  ws->tween2();
  EXPECT_TRUE(panel->activeSelf());
  // No frame runs between these last presses, so the final close must win over the opening
  // requested just before it.
  ws->tween2();
  seconds(0.6);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(ws->w_f);
  // The panel is inactive by now, yet it must still reach its closed place and scale.
  EXPECT_NEAR(panel->transform().localPosition().x, WeaponSwitch::kObjectiveClosed.x, 1e-3);
  EXPECT_NEAR(panel->transform().localScale().x, 0, 1e-3);
}

}  // namespace
}  // namespace heist
