#include "guards/chase_rules.h"
#include "guards_fixture.h"

namespace heist::test {
namespace {

TEST(ChaseRules, SquaredDistanceIsComparedWithMaxDistanceItself) {
  struct Case {
    engine::Vec3 target;
    float maxDistance;
    bool moves;
  };
  const Case cases[] = {
      {{1.9f, 0, 0}, 4, false},                              // 3.61: within 2 units
      {{2.1f, 0, 0}, 4, true},                               // 4.41 > 4: more than 2 units away
      {{0, 0, 2}, 4, false},                                 // exactly at the threshold stays
      {{0.9f, 0, 0}, 1, false}, {{0.8f, 0.8f, 0}, 1, true},  // 1.28 in three dimensions
      {{0.5f, 0, 0}, 0, true},                               // any offset moves it with 0
      {{0, 0, 0}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << "," << c.target.z
                                    << " max " << c.maxDistance);
    EXPECT_EQ(destinationNeedsMove(c.target, {0, 0, 0}, c.maxDistance), c.moves);
  }
}

TEST(ChaseRules, CheckRunsEveryFrameFromItsStartAtZero) {
  float timer = 0;
  for (int frame = 0; frame < 1000; ++frame) ASSERT_TRUE(destinationCheckDue(timer, 1.0f / 60));
  EXPECT_GE(timer, -1.0f);  // it does not run away over a long level
  float raised = 0.05f;     // a timer set above 0 in a scene waits that long first
  EXPECT_FALSE(destinationCheckDue(raised, 0.02f));
  EXPECT_FALSE(destinationCheckDue(raised, 0.02f));
  EXPECT_TRUE(destinationCheckDue(raised, 0.02f));
}

using Chase = GuardsTest;

TEST_F(Chase, FirstGuardChasesAndFeedsBlendWhileASecondOneStandsStill) {
  AiLocomotion* first = aiGuard("Guard1", {-5, 0, -5});
  AiLocomotion* second = aiGuard("Guard2", {5, 0, -5});
  EXPECT_EQ(AiLocomotion::instance.get(), first);
  const engine::Vec3 secondStart = second->transform().position();

  seconds(0.05);  // before the lookup routine has waited its 0.1 s
  EXPECT_EQ(first->failpanel.get(), failpanel);
  seconds(1.0);
  EXPECT_EQ(first->playerTransform.get(), player);
  EXPECT_EQ(first->canvas2.get(), hud2);
  EXPECT_EQ(first->Failsound.get(), failSound);
  EXPECT_EQ(first->soundAudio.size(), 2u);  // "Music" and "Fail"

  auto* anim = first->gameObject().getComponent<engine::Animator>();
  EXPECT_GT(anim->getFloat("Blend"), 1.0f);  // walking
  EXPECT_NEAR(anim->getFloat("Blend"), first->agent->velocity().length(), 1e-4f);
  EXPECT_LT(flatDistance(first->agent->destination(), player->transform().position()), 0.5f);

  // The second guard found the player in its own check but has no agent to move.
  EXPECT_FALSE(second->agent);
  EXPECT_EQ(second->playerTransform.get(), player);
  EXPECT_TRUE(second->soundAudio.empty());
  EXPECT_EQ(second->transform().position(), secondStart);
  EXPECT_EQ(second->gameObject().getComponent<engine::Animator>()->getFloat("Blend"), 0.0f);
}

TEST_F(Chase, DestinationFollowsThePlayerOnlyBeyondTheThreshold) {
  player->transform().setPosition({0, 1, 12});
  AiLocomotion* ai = aiGuard("Guard", {0, 0, -10}, 0.5f);
  ai->maxDistance = 4;
  seconds(0.5);
  const engine::Vec3 first = ai->agent->destination();
  // 1.5 units: within 2 of the destination, so it stays.
  player->transform().setPosition({1.5f, 1, 12});
  seconds(0.2);
  EXPECT_EQ(ai->agent->destination(), first);
  // 2.5 units: beyond 2, so it moves to the player.
  player->transform().setPosition({2.5f, 1, 12});
  seconds(0.2);
  EXPECT_NEAR(ai->agent->destination().x, 2.5f, 0.2f);
}

TEST_F(Chase, WithoutAPlayerTheGuardWaitsAndPicksOneUpLater) {
  player->setTag("Untagged");
  AiLocomotion* ai = aiGuard("Guard", {0, 0, -5});
  const engine::Vec3 start = ai->transform().position();
  seconds(1);
  EXPECT_FALSE(ai->playerTransform);
  EXPECT_LT(flatDistance(ai->transform().position(), start), 0.05f);
  player->setTag("Player");
  seconds(1);
  EXPECT_EQ(ai->playerTransform.get(), player);
  EXPECT_GT(flatDistance(ai->transform().position(), start), 1.0f);
}

TEST_F(Chase, FollowAppliesItsSpeedEveryFrameAndRunsToItsTarget) {
  follow* f = followGuard("Police", {0, 0, -5}, 2.0f);
  EXPECT_EQ(f->FollwTransform.get(), player);
  EXPECT_EQ(f->canvas.get(), hud);
  frames(1);
  EXPECT_EQ(f->agent->speed, 2.0f);
  f->speed = 3.0f;
  frames(1);
  EXPECT_EQ(f->agent->speed, 3.0f);
  seconds(2);
  EXPECT_LE(f->agent->velocity().length(), 3.0f + 1e-3f);
  EXPECT_LT(f->transform().position().z, 5.0f);
  EXPECT_GT(f->transform().position().z, -5.0f + 2.0f);
  EXPECT_EQ(f->canvas2.get(), hud2);
}

// The level's pace: a guard at 3.5 gains on a walking player (2.5) and loses a running one
// (5.0) over the same few seconds.
TEST_F(Chase, GuardCatchesAWalkerButNotARunner) {
  for (float playerSpeed : {2.5f, 5.0f}) {
    SCOPED_TRACE(playerSpeed);
    AiLocomotion::instance.reset();
    player->transform().setPosition({0, 1, -10});
    AiLocomotion* ai = aiGuard("Guard", {0, 0, -15});
    seconds(0.5);
    const float gapBefore =
        flatDistance(ai->transform().position(), player->transform().position());
    for (int i = 0; i < 180; ++i) {
      player->getComponent<engine::CharacterController>()->move(
          {0, 0, playerSpeed * static_cast<float>(kFrame)});
      frames(1);
    }
    const float gapAfter = flatDistance(ai->transform().position(), player->transform().position());
    if (playerSpeed < 3.5f)
      EXPECT_LT(gapAfter, gapBefore - 1.5f);
    else
      EXPECT_GT(gapAfter, gapBefore + 2.0f);
    world.destroy(&ai->gameObject());
    frames(1);
  }
}

}  // namespace
}  // namespace heist::test
