// The countdown: its display text, its start report and its single failure.
#include "level/timer.h"

#include "level/wintrigger.h"
#include "platform/physics/capsule_collider.h"

#include "level_fixture.h"
#include "platform/audio/audio_source.h"

namespace heist {
namespace {

// Checks the countdown from its text format to the failure at zero. The format is tested alone as
// a pure function; the other tests build a timer with displays, music and a failure sound, then
// step frames and look at what was switched on, off or reported. The timer starts in its first
// frame, so preferences and analytics are arranged before that. A failure sets is_on and happens
// once, and a level already won does not fail.
TEST(FormatTime, MinutesAndSecondsAsTheDisplayShowsThem) {
  // Minutes round down while seconds drop their fraction towards zero and keep their sign. So -61
  // gives -2 minutes and -1 second, "-02:-01", and -0.5 gives -1 and 0, "-01:00".
  struct Case {
    float time;
    const char* text;
  } cases[] = {
      {125.7f, "02:05"}, {59.99f, "00:59"}, {0.4f, "00:00"},  {3600, "60:00"}, {0, "00:00"},
      {6000, "100:00"},  {-0.5f, "-01:00"}, {-61, "-02:-01"}, {-60, "-01:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Timer::FormatTime(c.time), c.text) << c.time;
}

class TimerTest : public fixture::LevelTest {
 protected:
  // Runs no frame itself, so a caller can still change the world before the timer starts.
  Timer* makeTimer(float seconds) {
    hud = obj("HUD", nullptr, "Con");
    hud2 = obj("HUD2", nullptr, "Con2");
    fail = obj("Fail");
    fail->setActive(false);
    engine::GameObject* label = obj("Countdown");
    text = label->addComponent<engine::Text>();
    engine::GameObject* sounds = obj("Sounds");
    music = sounds->addComponent<engine::AudioSource>();
    music->clip = "siren";
    // Looping music would play on by itself, so silence later means that the timer stopped it.
    music->setLoop(true);
    music->play();
    failSound = obj("FailSound")->addComponent<engine::AudioSource>();
    // Kept silent at start, so that hearing it proves the failure played it.
    failSound->playOnAwake = false;
    failSound->clip = "fail";
    Timer* t = obj("Timer")->addComponent<Timer>();
    t->currentTime = seconds;
    t->countDowntext = text;
    t->failscreen = fail;
    t->Failsound = failSound;
    return t;
  }
  engine::GameObject *hud = nullptr, *hud2 = nullptr, *fail = nullptr;
  engine::Text* text = nullptr;
  engine::AudioSource *music = nullptr, *failSound = nullptr;
};

// The stored mission counts from 0 and reports count from 1: 4 is sent as "Mission 5".
TEST_F(TimerTest, ReportsTheStartWithTheMissionOneHigher) {
  setPref("Mission", 4);
  makeTimer(30);
  frames(1);
  EXPECT_EQ(events("ga progression start \"Career Mode\" \"Mission 5\" \"Start\""), 1);
  // No analytics component yet: the Firebase start is skipped, the timer carries on.
  EXPECT_EQ(events("firebase level_start ID=\"Career Mode Mission 5\""), 0);
}

TEST_F(TimerTest, SendsTheFirebaseStartThroughTheLiveInstance) {
  obj("Analytics")->addComponent<FBAnalytics>();
  makeTimer(30);
  frames(1);
  EXPECT_EQ(events("firebase level_start ID=\"Career Mode Mission 1\""), 1);
}

TEST_F(TimerTest, PausedTimeDoesNotCount) {
  Timer* t = makeTimer(10);
  frames(1);
  w->time().timeScale = 0;
  const float left = t->currentTime;
  frames(30);
  EXPECT_FLOAT_EQ(t->currentTime, left);
  w->time().timeScale = 1;
  frames(30);
  EXPECT_LT(t->currentTime, left);
}

TEST_F(TimerTest, FailsInTheFirstFrameAtZeroAndOnlyOnce) {
  // 0.05 s is three frames of 1/60 s: left 0.033, 0.017, then ~0.
  Timer* t = makeTimer(0.05f + 1e-4f);
  // The extra 0.0001 s is what remains after three frames, so rounding cannot end the countdown
  // early. The fourth frame takes it to about -0.017.
  frames(3);
  EXPECT_FALSE(t->is_on);
  EXPECT_TRUE(hud->activeSelf());
  frames(1);
  ASSERT_TRUE(t->is_on);
  EXPECT_LE(t->currentTime, 0);
  EXPECT_TRUE(fail->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(hud2->activeSelf());
  EXPECT_FALSE(text->enabled());
  EXPECT_TRUE(failSound->isPlaying());
}

TEST_F(TimerTest, FailureStopsTheCollectedSoundsAndKeepsFormatting) {
  Timer* t = makeTimer(1);
  frames(20);  // past the 0.2 s sound collection
  ASSERT_FALSE(t->soundAudio.empty());
  ASSERT_TRUE(music->isPlaying());
  seconds(1);
  ASSERT_TRUE(t->is_on);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(failSound->isPlaying());
  // The failure is done once: showing the HUD again is not undone by a second failure.
  hud->setActive(true);
  failSound->stop();
  frames(5);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(failSound->isPlaying());
  // The clock keeps running after the failure: about 0.4 s below zero the text reads "-01:00",
  // although the label is disabled.
  EXPECT_EQ(text->text, Timer::FormatTime(t->currentTime));
}

TEST_F(TimerTest, AWonLevelIsNotFailedWhenTheTimeRunsOut) {
  engine::InventoryManager* inv = interaction();
  engine::GameObject* player = obj("Player", nullptr, "Player");
  auto* body = player->addComponent<engine::CapsuleCollider>();
  obj("ObjectPickupLocation");
  auto* exit = obj("Exit")->addComponent<wintrigger>();
  Timer* t = makeTimer(1);
  frames(2);
  // An item is needed, since an empty inventory wins nothing and the timer would then fail the
  // level.
  hold(inv, {"Laptop"});
  exit->OnTriggerEnter(*body);
  seconds(2);
  // A negative time shows that the win did not merely stop the clock.
  EXPECT_LT(t->currentTime, 0);
  EXPECT_FALSE(fail->activeSelf());
  EXPECT_FALSE(failSound->isPlaying());
}

// Both timers report a start, hence two events, but only the registered one collects sounds.
// Twenty frames, about 0.33 s, are enough to pass the 0.2 s collection.
TEST_F(TimerTest, OnlyTheFirstTimerRegisters) {
  Timer* first = makeTimer(30);
  Timer* second = obj("Timer 2")->addComponent<Timer>();
  second->currentTime = 30;
  frames(20);
  EXPECT_EQ(Timer::instance.get(), first);
  EXPECT_TRUE(second->soundAudio.empty());
  EXPECT_EQ(events("ga progression start \"Career Mode\" \"Mission 1\" \"Start\""), 2);
}

}  // namespace
}  // namespace heist
