#include <cmath>

#include "guards/bust_sequence.h"
#include "guards_fixture.h"
#include "platform/anim/tween.h"
#include "platform/anim/tween_system.h"

namespace heist::test {
namespace {

using Catch = GuardsTest;

TEST(CaptionSteps, SixStepsTakeFiveAndAThirdSeconds) {
  EXPECT_NEAR(captionSeconds(), 5.3f, 1e-5f);
  EXPECT_NEAR(kFailureDelaySeconds - captionSeconds(), 0.7f, 1e-5f);
}

TEST_F(Catch, CaptionEndsWhereItsLastStepsPutIt) {
  auto* rect = caption->gameObject().getComponent<engine::RectTransform>();
  const engine::Quat turnBefore = caption->transform().localRotation();
  playBustedCaption(*caption);
  EXPECT_TRUE(caption->gameObject().activeSelf());
  seconds(1.0);
  EXPECT_NEAR(caption->transform().localScale().x, 1.5f, 1e-3f);
  seconds(5.3 - 1.0 - 0.1);
  EXPECT_TRUE(engine::tween::isTweening(caption->gameObject()));
  seconds(0.2);
  EXPECT_FALSE(engine::tween::isTweening(caption->gameObject()));
  const engine::Vec3 s = caption->transform().localScale();
  EXPECT_NEAR(s.x, 0.7f, 1e-3f);
  EXPECT_NEAR(s.y, 0.7f, 1e-3f);
  EXPECT_NEAR(s.z, 0.7f, 1e-3f);
  EXPECT_NEAR(rect->anchoredPosition().x, 100, 1e-2f);
  EXPECT_NEAR(rect->anchoredPosition().y, 40, 1e-2f);
  // Two full turns end facing the way it started.
  const engine::Quat q = caption->transform().localRotation();
  EXPECT_NEAR(
      std::fabs(q.x * turnBefore.x + q.y * turnBefore.y + q.z * turnBefore.z + q.w * turnBefore.w),
      1.0f, 1e-3f);
}

// A closed door between them keeps the catch sphere from reaching the player, as it keeps
// the guard from walking through; once the door is gone the waiting guard catches at once.
TEST_F(Catch, AClosedDoorStopsTheCatchUntilItOpens) {
  engine::GameObject* door = world.createObject("Locked door");
  door->transform().setPosition({0, 1.1f, 0.475f});
  door->addComponent<engine::BoxCollider>()->size = {2, 2.2f, 0.15f};
  follow* f = followGuard("Police", {0, 0, 0}, 0.0f);
  seconds(0.3);
  player->getComponent<engine::CharacterController>()->move(
      {0, 0, -9.5f});  // stopped by the door at z 0.95
  seconds(0.5);
  ASSERT_LT(player->transform().position().z, 1.15f);  // well inside the catch sphere
  EXPECT_FALSE(f->on);
  EXPECT_TRUE(hud->activeSelf());
  door->setActive(false);  // the lock is won and the door goes
  frames(2);
  EXPECT_TRUE(f->on);
  EXPECT_FALSE(hud->activeSelf());
}

TEST_F(Catch, APlayerWhoLeftFromBehindTheDoorIsNotCaughtWhenItOpens) {
  engine::GameObject* door = world.createObject("Locked door");
  door->transform().setPosition({0, 1.1f, 0.475f});
  door->addComponent<engine::BoxCollider>()->size = {2, 2.2f, 0.15f};
  AiLocomotion* ai = aiGuard("Guard", {0, 0, 0}, 0.0f);
  seconds(0.3);
  auto* cc = player->getComponent<engine::CharacterController>();
  cc->move({0, 0, -9.5f});
  seconds(0.5);
  cc->move({0, 0, 6});  // walks away again
  seconds(0.5);
  door->setActive(false);
  seconds(0.5);
  EXPECT_FALSE(ai->on);
}

// The player walks into a guard standing still: caption, hidden displays, and the failure
// screen with the level's sounds stopped 6 s after the catch, 0.7 s after the caption ends.
TEST_F(Catch, FailureScreenComesSixSecondsAfterTheCatch) {
  music->play();
  player->transform().setPosition({0, 1, 3});
  AiLocomotion* ai = aiGuard("Guard", {0, 0, 0}, 0.0f);
  seconds(0.2);
  ASSERT_FALSE(ai->on);
  player->getComponent<engine::CharacterController>()->move({0, 0, -2.6f});
  const double caught = until([&] { return ai->on; }, 1.0);
  ASSERT_TRUE(ai->on);
  (void)caught;
  const double catchTime = world.time().time;
  EXPECT_TRUE(caption->gameObject().activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(hud2->activeSelf());

  const double captionDone =
      until([&] { return !engine::tween::isTweening(caption->gameObject()); }, 10.0);
  const double shown = captionDone + until([&] { return failpanel->activeSelf(); }, 10.0);
  EXPECT_NEAR(captionDone, 5.3, 2 * kFrame);
  EXPECT_NEAR(shown, 6.0, 2 * kFrame);
  EXPECT_NEAR(world.time().time - catchTime, 6.0, 2 * kFrame);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(failSound->isPlaying());
}

TEST_F(Catch, TwoTouchesGiveOneCaptionAndOneFailureScreen) {
  follow* f = followGuard("Police", {0, 0, 0}, 0.0f);
  player->transform().setPosition({0, 1, 3});
  seconds(0.2);
  auto& tweens = world.system<engine::TweenSystem>();
  const size_t idle = tweens.activeCount();
  auto touch = [&] {
    player->transform().setPosition({0, 1, 0.5f});
    seconds(0.2);
    player->transform().setPosition({0, 1, 4});
    seconds(0.2);
  };
  touch();
  ASSERT_TRUE(f->on);
  const size_t afterFirst = tweens.activeCount();
  EXPECT_GT(afterFirst, idle);
  hud->setActive(true);  // the displays are hidden again by every contact
  touch();
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(tweens.activeCount(), afterFirst);  // no second caption animation

  seconds(6.0 - 0.8 + 0.1);
  ASSERT_TRUE(failpanel->activeSelf());
  failpanel->setActive(false);
  seconds(1.0);  // a second failure routine would show it again 0.4 s later
  EXPECT_FALSE(failpanel->activeSelf());
}

TEST_F(Catch, FollowStopsDeadWhileAiLocomotionKeepsWalking) {
  player->transform().setPosition({0, 1, 0});
  follow* f = followGuard("Police", {-3, 0, 0}, 2.0f);
  AiLocomotion* ai = aiGuard("Guard", {3, 0, 0}, 2.0f);
  const bool bothCaught = until([&] { return f->on && ai->on; }, 5.0) < 5.0;
  ASSERT_TRUE(bothCaught);
  EXPECT_EQ(f->speed, 0.0f);
  // The player runs off along +z.
  player->transform().setPosition({0, 1, 8});
  frames(2);
  const engine::Vec3 fAt = f->transform().position();
  const engine::Vec3 aiAt = ai->transform().position();
  seconds(1.0);
  EXPECT_LT(flatDistance(f->transform().position(), fAt), 0.05f);
  EXPECT_GT(flatDistance(ai->transform().position(), aiAt), 1.0f);
  EXPECT_FALSE(ai->agent->isStopped);
}

TEST_F(Catch, MissingPiecesAreSkippedAndTheRestStillHappens) {
  follow* f = followGuard("Police", {0, 0, 0}, 0.0f);
  f->busted.reset();
  f->Failsound.reset();
  music->play();
  seconds(0.2);
  world.destroy(&music->gameObject());  // gone since the lookup
  player->transform().setPosition({0, 1, 0.3f});
  ASSERT_LT(until([&] { return f->on; }, 1.0), 1.0);
  EXPECT_FALSE(caption->gameObject().activeSelf());
  seconds(6.1);
  EXPECT_TRUE(failpanel->activeSelf());
  EXPECT_FALSE(failSound->isPlaying());
}

TEST_F(Catch, OnlyThePlayerSetsItOff) {
  follow* f = followGuard("Police", {0, 0, 0}, 0.0f);
  engine::GameObject* crate = world.createObject("Crate");
  crate->setTag("CB");
  crate->transform().setPosition({0, 1, 0.2f});
  crate->addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  seconds(0.5);
  EXPECT_FALSE(f->on);
  EXPECT_EQ(f->speed, 0.0f);
  EXPECT_TRUE(hud->activeSelf());
}

}  // namespace
}  // namespace heist::test
