/*
 * Runs tweens and sequences on one object by stepping a World by hand, then compares the transform
 * with values worked out from the easing and the elapsed time. A tween starts on its own once
 * made, the TweenSystem advances it on each world step, and the returned handle is needed only to
 * configure, query or kill it. Most tests use linear easing, where the value halfway through can
 * be calculated. The rest check ends, callbacks and the number of tweens still active.
 */
#include "platform/anim/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/anim_types.h"
#include "platform/anim/tween_system.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"
#include "ui_anim_registry.h"

namespace engine {
namespace {

TypeRegistry& registry() {
  return testing::uiAnimRegistry();
}

// Compares by component, with a tolerance because positions and scales are reached through float
// arithmetic.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Frames of 1/8 s: sums of them are exact, so ends land on a frame.
class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.125;
  TweenTest() : world(registry()) {
    world.log().setEcho(false);
    // A fixed seed gives the same random numbers in each run, so no check passes or fails by
    // chance.
    world.random().seed(7);
    obj = world.createObject("thing");
  }
  void run(double seconds) {
    // Rounded to whole frames, so a time that is not a multiple of 0.125 is not met exactly: 0.3
    // would run two frames, 0.25 s.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
      world.step(kFrame);
  }
  Transform& t() { return obj->transform(); }
  World world;
  GameObject* obj;
};

TEST_F(TweenTest, EachKindReachesItsGoalExactlyAtItsEnd) {
  GameObject* parent = world.createObject("parent");
  parent->transform().setPosition({10, 0, 0});
  // The false keeps the local position, so the object moves along with its parent to x 10.
  obj->transform().setParent(&parent->transform(), false);

  bool done = false;
  Tween scale = tween::scaleTo(t(), 2.0f, 1).onComplete([&] { done = true; });
  Tween move = tween::moveTo(t(), {20, 5, 0}, 1);  // world space: the parent is at x 10
  // The angle is followed as a running total. Interpolating between the start and end rotations
  // would show no movement, since 720 degrees ends where it began.
  Tween turn = tween::rotateBy(t(), Vec3::up(), 720, 1).setEase(Ease::Linear);
  run(0.125);
  EXPECT_NEAR(t().localEulerAngles().y, 90, 1e-2f);  // a quarter turn after an eighth
  run(0.75);
  EXPECT_FALSE(done);
  EXPECT_TRUE(scale.isActive());
  run(0.125);
  EXPECT_TRUE(done);
  EXPECT_TRUE(scale.isComplete());
  expectNear(t().localScale(), {2, 2, 2});
  expectNear(t().position(), {20, 5, 0});
  // The goal was given in world space, so the parent's 10 is taken off x.
  expectNear(t().localPosition(), {10, 5, 0});
  EXPECT_NEAR(angle(t().localRotation(), Quat::identity()), 0, 0.05f);  // two full turns
  // Finished tweens leave the system, although their handles can still be asked whether they
  // completed.
  EXPECT_EQ(world.system<TweenSystem>().activeCount(), 0u);

  tween::localMoveTo(t(), {1, 2, 3}, 0.5f);
  run(0.5);
  expectNear(t().localPosition(), {1, 2, 3});
}

TEST_F(TweenTest, TheDelayWaitsAndTheStartIsReadWhenItEnds) {
  tween::localMoveTo(t(), {10, 0, 0}, 1).setDelay(0.5f).setEase(Ease::Linear);
  run(0.25);
  t().setLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  run(0.25);
  expectNear(t().localPosition(), {4, 0, 0});
  run(0.5);
  // Half of the second has passed since the delay ended: 4 + (10 - 4) * 0.5 = 7. Starting from the
  // position at creation, 0, would give 5.
  expectNear(t().localPosition(), {7, 0, 0});
  run(0.5);
  expectNear(t().localPosition(), {10, 0, 0});
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroAndRealTimeTweensRun) {
  GameObject* other = world.createObject("other");
  tween::scaleTo(t(), 3.0f, 1);
  // setUpdate(true) puts this tween on real time. The steps go on passing real time while a time
  // scale of 0 holds game time still.
  tween::scaleTo(other->transform(), 3.0f, 1).setUpdate(true);
  world.time().timeScale = 0;
  run(1);
  expectNear(t().localScale(), {1, 1, 1});
  expectNear(other->transform().localScale(), {3, 3, 3});
  world.time().timeScale = 1;
  run(1);
  expectNear(t().localScale(), {3, 3, 3});
}

TEST_F(TweenTest, BackAndForthLoops) {
  Tween pulse = tween::scaleTo(t(), 0.5f, 1).setEase(Ease::Linear).setLoops(3, LoopType::Yoyo);
  struct Step {
    double run;
    // Linear from 1 to 0.5 and back, one second each way. At 1.25 s the way back is a quarter
    // done, 0.625; at 2 s it is back at 1; at 2.5 s the third loop is halfway, 0.75.
    float scale;
  } steps[] = {{0.5, 0.75f}, {0.5, 0.5f}, {0.25, 0.625f}, {0.75, 1.0f}, {0.5, 0.75f}};
  for (const Step& s : steps) {
    run(s.run);
    EXPECT_NEAR(t().localScale().x, s.scale, 1e-4f) << pulse.elapsed();
  }
  EXPECT_TRUE(pulse.isActive());
  run(0.5);
  EXPECT_TRUE(pulse.isComplete());  // three loops: out, back, out
  EXPECT_NEAR(t().localScale().x, 0.5f, 1e-4f);

  // Without a loop type each loop starts again from the beginning: at 1.5 s the second loop is
  // halfway, so x is 2. A count of -1 repeats without end, hence the infinite duration.
  Tween restart = tween::localMoveTo(t(), {4, 0, 0}, 1).setEase(Ease::Linear).setLoops(-1);
  run(1.5);
  EXPECT_NEAR(t().localPosition().x, 2, 1e-4f);
  EXPECT_TRUE(std::isinf(restart.totalDuration()));
}

TEST_F(TweenTest, KillingStopsWhereItStandsOrCompletes) {
  int completions = 0;
  Tween a = tween::scaleTo(t(), 0.9f, 0.8f).setLoops(-1, LoopType::Yoyo).setEase(Ease::Linear);
  a.onComplete([&] { ++completions; });
  run(0.5);
  float mid = t().localScale().x;
  // Returns how many tweens it ended. Without the second argument the value stays where it was and
  // onComplete is not called.
  EXPECT_EQ(tween::kill(t()), 1);
  run(1);
  EXPECT_EQ(t().localScale().x, mid);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween::isTweening(*obj));

  Tween b = tween::localMoveTo(t(), {5, 5, 5}, 2).onComplete([&] { ++completions; });
  run(0.25);
  // With true the tween jumps to its goal and its onComplete runs, once. Killing through the
  // object reaches the tween made on its transform.
  EXPECT_EQ(tween::kill(*obj, true), 1);
  expectNear(t().localPosition(), {5, 5, 5});
  EXPECT_EQ(completions, 1);
  b.kill(true);  // already over: nothing more
  EXPECT_EQ(completions, 1);
}

// The caught caption: six steps, one after the other, 5.3 s in all.
TEST_F(TweenTest, ASixStepSequenceRunsItsStepsInTurn) {
  GameObject* canvas = world.createObject("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* caption = world.createObject("caption", canvas);
  auto* rt = caption->addComponent<RectTransform>();
  rt->setAnchoredPosition({0, 0});
  Transform& ct = caption->transform();

  bool done = false;
  Sequence s = tween::sequence(world);
  s.append(tween::scaleTo(ct, 1.5f, 1))
      .append(tween::shakePosition(ct, 1, 10, 10, 90, true))
      .append(tween::rotateBy(ct, Vec3::up(), 720, 1.1f))
      .append(tween::anchorMoveTo(*rt, {180, 90}, 1))
      .append(tween::scaleTo(ct, 0.7f, 0.7f))
      .append(tween::anchorMoveTo(*rt, {100, 40}, 0.5f));
  s.onComplete([&] { done = true; });
  // The steps add up: 1 + 1 + 1.1 + 1 + 0.7 + 0.5 = 5.3.
  EXPECT_NEAR(s.totalDuration(), 5.3f, 1e-5f);

  run(1.5);  // shaking
  EXPECT_NEAR(ct.localScale().x, 1.5f, 1e-4f);
  // Halfway through the shake, which runs from 1 s to 2 s. Only some displacement is required,
  // since its direction and size are not fixed by the test.
  EXPECT_GT((rt->anchoredPosition() - Vec2{0, 0}).length(), 0.01f);
  run(0.625);  // 2.125: the shake has returned to where it began
  EXPECT_NEAR(rt->anchoredPosition().x, 0, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 0, 1e-3f);
  run(3.125);  // 5.25
  EXPECT_FALSE(done);
  // 5.3 is not a multiple of an eighth, so the last step is a shorter one that lands on the end.
  world.step(0.05);  // 5.3
  EXPECT_TRUE(done);
  EXPECT_NEAR(ct.localScale().x, 0.7f, 1e-4f);
  EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 40, 1e-3f);
  EXPECT_NEAR(angle(ct.localRotation(), Quat::identity()), 0, 0.05f);
}

TEST_F(TweenTest, JoinedAndInsertedStepsAndCallbacks) {
  // On the timeline the move takes 0 to 1 and the joined scale starts with it and ends at 0.5. The
  // interval runs to 1.5, where the callback sits, and the inserted float fills 0.25 to 0.5
  // without lengthening anything.
  std::vector<double> called;
  Sequence s = tween::sequence(world);
  s.append(tween::localMoveTo(t(), {2, 0, 0}, 1).setEase(Ease::Linear))
      .join(tween::scaleTo(t(), 2.0f, 0.5f).setEase(Ease::Linear))
      .appendInterval(0.5f)
      .appendCallback([&] { called.push_back(world.time().time); })
      .insert(0.25, tween::floatTo(*obj, 0, 1, 0.25f, [&](float) {}));
  // Shifts everything already in the sequence by half a second, so the total becomes 2 and the
  // callback comes at 2 instead of 1.5.
  s.prependInterval(0.5f);
  EXPECT_NEAR(s.totalDuration(), 2.0f, 1e-5f);
  // The move is halfway to 2, so x is 1, and the scale has just finished.
  run(1.0);  // 0.5 into the timeline's first steps
  EXPECT_NEAR(t().localPosition().x, 1, 1e-4f);
  EXPECT_NEAR(t().localScale().x, 2, 1e-4f);
  run(1.0);
  ASSERT_EQ(called.size(), 1u);
  EXPECT_NEAR(called[0], 2.0, 1e-6);
  EXPECT_TRUE(s.isComplete());
}

// Two presses of a toggle in quick succession: the second move wins, the element ends where
// the last press sent it.
TEST_F(TweenTest, TheLastTweenMadeWinsASharedProperty) {
  tween::localMoveTo(t(), {566, 84, 0}, 0.3f).setDelay(0.1f);
  tween::scaleTo(t(), 0.0f, 0.4f);
  run(0.125);
  // The first pair would run until 0.4 s and the second, made at 0.125 s, until 0.525 s, so both
  // want the same properties for a while. The older goals, 566 and a scale of 0, must leave no
  // trace.
  tween::localMoveTo(t(), {0, 0, 0}, 0.3f).setDelay(0.1f);
  tween::scaleTo(t(), 1.0f, 0.4f);
  run(1);
  expectNear(t().localPosition(), {0, 0, 0});
  expectNear(t().localScale(), {1, 1, 1});
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensQuietly) {
  bool done = false;
  tween::scaleTo(t(), 2.0f, 1).onComplete([&] { done = true; });
  run(0.25);
  // A quarter of the way in. The tween must be dropped without touching the destroyed transform,
  // and its onComplete stays uncalled because the goal was not reached.
  world.destroy(obj);
  run(1);
  EXPECT_FALSE(done);
  EXPECT_EQ(world.system<TweenSystem>().activeCount(), 0u);
}

}  // namespace
}  // namespace engine
