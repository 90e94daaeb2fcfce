#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "test_support.h"

using namespace enginetest;
using engine::GameObject;
using engine::Ref;

namespace {

Recorder* recorder(engine::World&, GameObject* g, std::vector<std::string>& log,
                   std::string label) {
  auto* r = g->addComponent<Recorder>();
  r->out = &log;
  r->label = std::move(label);
  return r;
}

}  // namespace

TEST(Lifecycle, SceneWakesEveryObjectBeforeAnyStart) {
  TestWorld t;
  std::vector<std::string> log;
  t.scenes.add("Two", [&](engine::World& w) {
    recorder(w, w.createObject("A"), log, "a");
    recorder(w, w.createObject("B"), log, "b");
  });
  ASSERT_TRUE(t.w().loadSceneNow("Two"));
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  log.clear();
  t.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update",
                                           "a:LateUpdate", "b:LateUpdate"}));
}

TEST(Lifecycle, ComponentAddedDuringAFrameStartsInTheNext) {
  TestWorld t;
  std::vector<std::string> log;
  struct Spawner : engine::Component {
    std::vector<std::string>* log = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      auto* r = gameObject().addComponent<Recorder>();
      r->out = log;
      r->label = "late";
    }
  };
  GameObject* g = t.w().createObject("G");
  g->addComponent<Spawner>()->log = &log;
  t.frames(1);
  // No Start, Update or LateUpdate in the frame it was added.
  EXPECT_TRUE(log.empty());
  t.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  TestWorld t;
  std::vector<std::string> log;
  GameObject* parent = t.w().createObject("P");
  parent->setActive(false);
  GameObject* child = t.w().createObject("C", parent);
  recorder(t.w(), child, log, "c");
  t.frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  log.clear();
  parent->setActive(false);
  parent->setActive(true);
  t.frames(1);
  // Start runs once, on the first frame it is active; Awake never again.
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnEnable", "c:Start", "c:Update",
                                           "c:LateUpdate"}));
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  TestWorld t;
  std::vector<std::string> log;
  GameObject* g = t.w().createObject("Doomed");
  GameObject* child = t.w().createObject("Child", g);
  Recorder* r = recorder(t.w(), child, log, "c");
  Ref<GameObject> ref(g);
  Ref<Recorder> rref(r);
  t.frames(1);
  log.clear();
  t.w().destroy(g);
  EXPECT_TRUE(ref);                          // still there until the frame ends
  EXPECT_EQ(t.w().find("Doomed"), nullptr);  // but no longer found
  t.frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rref);
  // Once destruction is requested the object gets no more updates, only its ending.
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
  EXPECT_EQ(t.w().objectCount(), 0u);
}

TEST(Lifecycle, DisablingAComponentStopsItsUpdates) {
  TestWorld t;
  std::vector<std::string> log;
  Recorder* r = recorder(t.w(), t.w().createObject("G"), log, "r");
  t.frames(1);
  log.clear();
  r->setEnabled(false);
  t.frames(1);
  r->setEnabled(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
}

namespace {
class FixedCounter : public engine::Component {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
}  // namespace

// However short the fixed step, a frame runs a bounded number of fixed steps and ends: a step
// of 1e-10 s once hung the first frame, the accumulator never reaching zero.
TEST(FrameLoop, FixedStepsPerFrameAreBounded) {
  struct Case {
    float fixedStep;
    double frame;
    int expectedSteps;  // over three frames
  };
  const Case cases[] = {
      {0.02f, 1.0 / 60.0, 2},   // the usual: a step every 1.2 frames
      {0.02f, 0.1, 15},         // five steps a long frame
      {1e-10f, 1.0 / 60.0, 0},  // a step no shorter than a millisecond, at most the frame's
  };
  for (const Case& c : cases) {
    enginetest::TestWorld t;
    t.registry.component<FixedCounter>("FixedCounter");
    auto* counter = t.w().createObject("O")->addComponent<FixedCounter>();
    t.w().time().fixedDeltaTime = c.fixedStep;
    t.frames(3, c.frame);
    if (c.expectedSteps > 0) {
      EXPECT_EQ(counter->steps, c.expectedSteps) << c.fixedStep;
    } else {
      EXPECT_GT(counter->steps, 0);
      EXPECT_LE(counter->steps, 3 * 18) << "at most a millisecond step for each ms of a frame";
    }
  }
}

// A component whose step throws: the frame goes on, the failure is logged once and kept; a
// test that did not declare it ends there (the test binaries run with
// HEIST_FAIL_ON_COMPONENT_ERROR=1), so a throwing component cannot pass its test unseen.
namespace {
struct Faulty : engine::Component {
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("the safe has no dial");
  }
};
}  // namespace

TEST(Lifecycle, AFailingComponentIsKeptAndTheFrameGoesOnWhenDeclared) {
  TestWorld t;
  std::vector<std::string> log;
  Faulty* faulty = t.w().createObject("Safe")->addComponent<Faulty>();
  recorder(t.w(), t.w().createObject("After"), log, "after");
  t.w().expectComponentFailure("Update of Safe failed");
  t.frames(3);
  EXPECT_EQ(faulty->updates, 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "after:Update"), 3) << "the frame went on";
  ASSERT_EQ(t.w().componentFailures(),
            (std::vector<std::string>{"Update of Safe failed: the safe has no dial"}));
  EXPECT_TRUE(t.w().log().contains("engine: Update of Safe failed: the safe has no dial"));
}

TEST(LifecycleDeathTest, AnUndeclaredFailureEndsTheTestWithTheFailure) {
  EXPECT_DEATH(
      {
        setenv("HEIST_FAIL_ON_COMPONENT_ERROR", "1", 1);
        TestWorld t;
        t.w().createObject("Safe")->addComponent<Faulty>();
        t.w().expectComponentFailure("Update of Vault failed");  // another object's
        t.frames(1);
      },
      "did not declare it .*Update of Safe failed: the safe has no dial");
}
