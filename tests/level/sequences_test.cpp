// The win and failure sequences: the getaway's camera and fade, the failure screen's title by
// its cause, the guard's face, the clock of a time-out, and the panels and caption kept off
// the failure screen.
#include "guards/follow.h"
#include "level/failure_sequence.h"
#include "level/timer.h"
#include "level/win_sequence.h"
#include "level_fixture.h"

namespace heist {
namespace {

TEST(WinSequencePose, ClimbsAwayAndFadesOnlyAtTheEnd) {
  WinSequence s;
  const WinSequence::Pose first = s.poseAt(0), mid = s.poseAt(2.5f), last = s.poseAt(5);
  EXPECT_LT(first.cameraOffset.y, mid.cameraOffset.y);
  EXPECT_LT(mid.cameraOffset.y, last.cameraOffset.y);
  EXPECT_FLOAT_EQ(first.drive, 0);
  EXPECT_NEAR(last.drive, s.driveDistance, 1e-4);
  EXPECT_FLOAT_EQ(s.poseAt(3.4f).alpha, 0);
  EXPECT_GT(last.alpha, 0.8f);
}

class SequenceTest : public fixture::LevelTest {
 protected:
  void SetUp() override {
    failpanel = obj("FailPanel");
    failpanel->setActive(false);
    clock = obj("Clock", failpanel);
    clock->setActive(false);
    title = obj("Title", failpanel)->addComponent<engine::Text>();
    title->text = "Busted";
    view = obj("FaceView");
    view->setActive(false);
    tutorial = obj("TutorialPanel");
    player = obj("Player", nullptr, "Player");
    player->transform().setPosition({0, 0, 3});
    seq = obj("FailSequence")->addComponent<FailureSequence>();
    seq->failpanel = failpanel;
    seq->title = title;
    seq->view = view;
    seq->clock = clock;
    seq->hide = {tutorial};
  }
  engine::GameObject *failpanel = nullptr, *clock = nullptr, *view = nullptr;
  engine::GameObject *tutorial = nullptr, *player = nullptr;
  engine::Text* title = nullptr;
  FailureSequence* seq = nullptr;
};

TEST_F(SequenceTest, ATimeOutIsTitledAsOneAndShowsTheClock) {
  auto* timer = obj("Timer")->addComponent<Timer>();
  timer->failscreen = failpanel;
  timer->currentTime = 0.05f;
  frames(2);
  EXPECT_EQ(seq->cause(), FailureSequence::Cause::None);
  EXPECT_TRUE(tutorial->activeSelf());
  frames(5);
  ASSERT_TRUE(failpanel->activeSelf());
  EXPECT_EQ(seq->cause(), FailureSequence::Cause::TimeUp);
  EXPECT_EQ(title->text, "Time's up");
  EXPECT_TRUE(clock->activeSelf());
  EXPECT_FALSE(view->activeSelf());
  EXPECT_FALSE(tutorial->activeSelf());
}

TEST_F(SequenceTest, ACatchFacesTheGuardThenTheCaptionLeavesTheFailureScreen) {
  engine::GameObject* guard = obj("Police");
  guard->transform().setPosition({0, 0, 0});
  auto* f = guard->addComponent<follow>();
  engine::GameObject* caption = obj("Busted", guard);
  caption->setActive(false);
  f->busted = caption->addComponent<engine::Text>();
  f->failpanel = failpanel;
  frames(2);
  f->Busted();
  f->on = true;
  seconds(1);
  EXPECT_EQ(title->text, "Busted");
  EXPECT_FALSE(clock->activeSelf());
  ASSERT_TRUE(view->activeSelf());
  // Between the guard and the player, looking at the guard's head.
  const engine::Vec3 eye = view->transform().position();
  EXPECT_GT(eye.z, 0.5f);
  EXPECT_LT(eye.z, 3);
  EXPECT_LT(view->transform().forward().z, -0.9f);
  EXPECT_TRUE(caption->activeSelf());
  tutorial->setActive(true);  // a hint zone walked into after the catch
  frames(1);
  EXPECT_FALSE(tutorial->activeSelf());
  seconds(5.2);
  ASSERT_TRUE(failpanel->activeSelf());
  frames(1);
  EXPECT_FALSE(caption->activeSelf());
  // Beside the failure screen's card (on the left) the face stands to the upper right.
  seconds(1);
  const engine::Vec3 toHead = engine::Vec3{0, 1.7f, 0} - view->transform().position();
  EXPECT_GT(engine::dot(toHead, view->transform().right()), 0.2f);
  EXPECT_GT(engine::dot(toHead, view->transform().up()), 0.05f);
}

// The catcher is looked up every frame in the world's own index, not a list kept from the
// start: a guard destroyed with its catch pending never counts, police that arrive later do.
TEST_F(SequenceTest, TheCatcherIsAGuardStillThereEvenOneThatArrivedLater) {
  engine::GameObject* gone = obj("Guard");
  gone->transform().setPosition({5, 0, 0});
  auto* first = gone->addComponent<follow>();
  frames(2);
  first->on = true;
  w->destroy(gone);
  frames(2);
  EXPECT_EQ(seq->cause(), FailureSequence::Cause::None);
  engine::GameObject* police = obj("Police");
  police->transform().setPosition({0, 0, -2});
  auto* late = police->addComponent<follow>();
  frames(1);
  late->on = true;
  seconds(1);
  ASSERT_EQ(seq->cause(), FailureSequence::Cause::Caught);
  ASSERT_TRUE(view->activeSelf());
  // Between the late police officer and the player, not at the destroyed guard.
  const engine::Vec3 eye = view->transform().position();
  EXPECT_GT(eye.z, -2);
  EXPECT_LT(eye.z, 0);
  EXPECT_NEAR(eye.x, 0, 0.01f);
}

}  // namespace
}  // namespace heist
