/*
 * Checks when coroutine routines of a component resume and when they end. Waiter offers one
 * routine for each kind of wait and notes its progress in a list of events, which the tests read
 * after running frames. Routines belong to the component that started them, so they also end with
 * it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "test_support.h"

using namespace enginetest;
using engine::GameObject;

namespace {

struct Waiter : engine::Component {
  std::vector<std::string> events;
  // Polled by until(), which stays suspended until a test sets it.
  bool gate = false;
  engine::Routine gameWait(float s) {
    co_await engine::WaitForSeconds{s};
    events.push_back("game");
  }
  engine::Routine realWait(float s) {
    co_await engine::WaitForSecondsRealtime{s};
    events.push_back("real");
  }
  engine::Routine nested() {
    events.push_back("outer-start");
    // Runs the inner routine to its end before going on, so "inner" comes between the two outer
    // events.
    co_await inner();
    events.push_back("outer-end");
  }
  engine::Routine inner() {
    co_await engine::WaitForNextFrame{};
    events.push_back("inner");
  }
  engine::Routine until() {
    co_await engine::WaitUntil{[this] { return gate; }};
    events.push_back("gate");
  }
  engine::Routine endOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    events.push_back("eof");
  }
  // Marks the point in each frame that separates routines resumed before LateUpdate from those
  // resumed after it.
  void LateUpdate() override { events.push_back("late"); }
  // A wait inside a scope whose locals own memory, left by an early return.
  std::shared_ptr<bool> shared;
  engine::Routine scopedEarlyReturn() {
    {
      auto ready = std::make_shared<bool>(false);
      shared = ready;
      // Capturing by reference works because the local lives in the coroutine's frame, which is
      // kept while the routine is suspended.
      co_await engine::WaitUntil{[&ready] { return *ready; }};
      // Leaves from inside the scope, so the local pointer must be released on this path.
      if (*ready) co_return;
      events.push_back("unreachable");
    }
  }
};

}  // namespace

TEST(Routines, TimeScaleZeroFreezesGameTimeWaitsButNotRealTime) {
  TestWorld t;
  auto* w = t.w().createObject("W")->addComponent<Waiter>();
  t.frames(1);
  w->startRoutine(w->gameWait(0.5f));
  w->startRoutine(w->realWait(0.5f));
  t.w().time().timeScale = 0;
  t.frames(60);
  EXPECT_NE(std::find(w->events.begin(), w->events.end(), "real"), w->events.end());
  EXPECT_EQ(std::find(w->events.begin(), w->events.end(), "game"), w->events.end());
  t.w().time().timeScale = 1;
  // No game time passed during the frozen frames, so the wait still needs its full half second.
  t.frames(31);
  EXPECT_NE(std::find(w->events.begin(), w->events.end(), "game"), w->events.end());
}

TEST(Routines, GameSecondsResumeOnTheFirstFrameAtOrPastTheTime) {
  TestWorld t;
  auto* w = t.w().createObject("W")->addComponent<Waiter>();
  t.frames(1);
  w->startRoutine(w->gameWait(0.1f));
  // Four frames make 0.08 s, short of 0.1, and six make 0.12. The fifth lands on the limit itself,
  // where rounding could decide, so it is not checked.
  t.frames(4, 0.02);
  EXPECT_EQ(std::find(w->events.begin(), w->events.end(), "game"), w->events.end());
  t.frames(2, 0.02);
  EXPECT_NE(std::find(w->events.begin(), w->events.end(), "game"), w->events.end());
}

TEST(Routines, EndWithTheirComponent) {
  struct Case {
    const char* how;
    std::function<void(TestWorld&, GameObject*, Waiter*)> end;
  };
  std::vector<Case> cases = {
      {"disabled", [](TestWorld&, GameObject*, Waiter* w) { w->setEnabled(false); }},
      {"deactivated", [](TestWorld&, GameObject* g, Waiter*) { g->setActive(false); }},
      {"destroyed", [](TestWorld& t, GameObject* g, Waiter*) { t.w().destroy(g); }},
  };
  for (auto& c : cases) {
    TestWorld t;
    GameObject* g = t.w().createObject("W");
    auto* w = g->addComponent<Waiter>();
    t.frames(1);
    w->startRoutine(w->gameWait(0.05f));
    w->startRoutine(w->nested());
    // The nested routine is waiting in its inner one here, yet the pair counts as one routine.
    EXPECT_EQ(t.w().routineCount(), 2u) << c.how;
    c.end(t, g, w);
    // Left alone, both routines would have finished within these frames, so the missing events
    // below are what show they were cut short.
    t.frames(10);
    EXPECT_EQ(t.w().routineCount(), 0u) << c.how;
    // Once the object is destroyed its component is gone too, and the events can't be read through
    // the pointer.
    if (std::string(c.how) != "destroyed") {
      EXPECT_EQ(std::count(w->events.begin(), w->events.end(), "game"), 0) << c.how;
      EXPECT_EQ(std::count(w->events.begin(), w->events.end(), "inner"), 0) << c.how;
    }
  }
}

TEST(Routines, WaitUntilInAScopeLeftByAnEarlyReturnEndsCleanly) {
  TestWorld t;
  auto* w = t.w().createObject("W")->addComponent<Waiter>();
  t.frames(1);
  w->startRoutine(w->scopedEarlyReturn());
  t.frames(2);
  *w->shared = true;
  t.frames(2);
  EXPECT_EQ(t.w().routineCount(), 0u);
  EXPECT_EQ(w->shared.use_count(), 1);  // the routine's copy went exactly once
}

TEST(Routines, NestedUntilAndEndOfFrameRunSideBySide) {
  TestWorld t;
  auto* w = t.w().createObject("W")->addComponent<Waiter>();
  t.frames(1);
  // Removes the "late" entry left by the first frame.
  w->events.clear();
  w->startRoutine(w->nested());
  w->startRoutine(w->until());
  w->startRoutine(w->endOfFrame());
  // Starting a routine runs it at once up to its first wait; the other two wait before noting
  // anything.
  EXPECT_EQ(w->events, (std::vector<std::string>{"outer-start"}));
  t.frames(1);
  // The nested routine resumes after Update, the end-of-frame one after LateUpdate.
  EXPECT_EQ(w->events,
            (std::vector<std::string>{"outer-start", "inner", "outer-end", "late", "eof"}));
  t.frames(3);
  EXPECT_EQ(std::count(w->events.begin(), w->events.end(), "gate"), 0);
  w->gate = true;
  t.frames(1);
  EXPECT_EQ(std::count(w->events.begin(), w->events.end(), "gate"), 1);
}
