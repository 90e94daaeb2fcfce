// The sweet-spot lock, the dial pad and the safe dial in a small overlay each.
#include <cmath>

#include "lock_fixture.h"
#include "locks/lp_dial_pad.h"
#include "locks/lp_kingdom_lock.h"
#include "locks/lp_safe.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace heist::testing {
namespace {

// Drops z so that a transform's position can be compared directly with a Vec2, the type in which
// the tests give pointer and touch points.
Vec2 xy(Vec3 v) {
  return {v.x, v.y};
}

// A face 400 wide centred on (960, 540) gives the numbers in these tests: its rim lies 200 from
// the centre, and a tenth of it is 40.
class KingdomTest : public LockFixture {
 protected:
  // The target is only created here, never assigned: the lock fills its own sweetspot field by the
  // time it has been opened. The lamps are left unset too, so a test that checks one has to add it
  // before opening.
  KingdomTest() {
    root = overlay("Kingdom");
    lock = root->addComponent<LPKingdomLock>();
    lock->cylinder = element("Face", root, {0, 0}, {400, 400});  // centre (960, 540)
    lock->lockpick = element("Pick", root, {0, 0}, {80, 80});
    element("LockpickCenter", &lock->lockpick->gameObject(), {0, 0}, {80, 80});
    element("Sweetspot", root, {0, 0}, {10, 10});
  }
  GameObject* root = nullptr;
  LPKingdomLock* lock = nullptr;
};

TEST_F(KingdomTest, TargetInTheRingPickOnTheRimAndTheInclusiveEdge) {
  // Each opening places the target afresh, so the lock is opened many times to sample the ring.
  // The outer bound of 200 is half the face.
  for (int i = 0; i < 200; ++i) {
    open(root);
    float r = (xy(lock->sweetspot->transform().position()) - Vec2{960, 540}).length();
    ASSERT_GE(r, 40 - 1e-2f);
    ASSERT_LE(r, 200 + 1e-2f);
  }
  EXPECT_FALSE(lock->sweetspot->gameObject().getComponent<Image>()->enabled());
  EXPECT_EQ(lock->cylinderSize, 400);

  // Dragged outside the face the pick stops on the rim, on the line to the pointer.
  world.input().setMousePosition({960 + 600, 540 + 800});
  frame();
  Vec2 p = xy(lock->lockpick->transform().position());
  // The pointer is (600, 800) from the centre, a distance of 1000 in direction (0.6, 0.8). Cut to
  // the rim's 200, that leaves an offset of (120, 160).
  EXPECT_NEAR(p.x, 960 + 120, 1e-2f);
  EXPECT_NEAR(p.y, 540 + 160, 1e-2f);

  // Exactly a tenth of the face from the target counts; a little more does not.
  lock->sweetspot->transform().setPosition({1000, 540, 0});
  world.input().setMousePosition({1040, 540});
  frame();
  // The centre piece's scale shows the distance: 40 / 400 = 0.1 off the target gives 1 - 0.1 =
  // 0.9, which still counts. At 41 it would be 0.8975, just under the limit.
  EXPECT_NEAR(lock->lockpick->transform().find("LockpickCenter")->localScale().x, 0.9f, 1e-5f);
  EXPECT_TRUE(lock->inSweetspot);
  world.input().setMousePosition({1041, 540});
  frame();
  EXPECT_FALSE(lock->inSweetspot);
}

TEST_F(KingdomTest, TurningOnTheTargetOpens) {
  open(root);
  // The target's place differs from one opening to the next, so the pointer has to be read from it
  // after open().
  world.input().setMousePosition(xy(lock->sweetspot->transform().position()));
  world.input().setKey("a", true);
  // The cylinder turns about 10 degrees a second while the pick is on the target, so this holds
  // the key for about 332 degrees.
  seconds(33.2f);
  EXPECT_TRUE(lock->isUnlocked);
  seconds(1.1f);
  EXPECT_EQ(activator->count("Win"), 1);
  EXPECT_TRUE(levelSource->isPaused() == false);  // this lock never paused the level
}

TEST_F(KingdomTest, PhoneWithoutAFingerKeepsThePickButStillTurns) {
  world.app().setPlatform(Application::Platform::Phone);
  lock->green = &element("Green", root, {300, 0}, {20, 20})->gameObject();
  lock->red = &element("Red", root, {330, 0}, {20, 20})->gameObject();
  open(root);
  // The pick is steered onto the target first and the fingers are lifted afterwards. Only a pick
  // that stays where it was left keeps inSweetspot true, and without that the cylinder could not
  // turn freely below.
  Vec2 target = xy(lock->sweetspot->transform().position());
  world.input().touchDown(0, target);
  world.input().touchDown(1, {100, 100});  // only the first finger steers
  frame();
  EXPECT_TRUE(lock->inSweetspot);
  world.input().touchUp(0, target);
  world.input().touchUp(1, {100, 100});
  frame();
  frame();
  world.input().setMousePosition({0, 0});  // the mouse does not steer on a phone
  lock->StartRotate();
  seconds(2);
  EXPECT_EQ(xy(lock->lockpick->transform().position()), target);
  EXPECT_TRUE(lock->inSweetspot);
  EXPECT_TRUE(lock->green->activeSelf());
  // Two seconds at 10 degrees a second. Once StopRotate is called the cylinder springs back to
  // about zero within the next second.
  EXPECT_NEAR(lock->cylinder->transform().localEulerAngles().z, 20, 0.5f);
  lock->StopRotate();
  seconds(1);
  EXPECT_LT(lock->cylinder->transform().localEulerAngles().z, 0.1f);
}

TEST_F(KingdomTest, WithoutTheTargetTheLockCannotBeWonByPlay) {
  // Removed before open(), so that the lock starts with an empty sweetspot reference.
  world.destroy(&root->transform().find("Sweetspot")->gameObject());
  frame();
  lock->red = &element("Red", root, {330, 0}, {20, 20})->gameObject();
  open(root);
  EXPECT_FALSE(lock->sweetspot);
  world.input().setMousePosition({960, 540});
  world.input().setKey("a", true);
  // Longer than the 33.2 s that open the lock when the target exists, so running out of time
  // cannot explain the missing win.
  seconds(40);
  EXPECT_FALSE(lock->isUnlocked);
  EXPECT_FALSE(lock->inSweetspot);
  EXPECT_TRUE(lock->red->activeSelf());  // the lamps are never updated
  EXPECT_EQ(activator->count("Win"), 0);
}

class DialPadTest : public LockFixture {
 protected:
  // Keys are added in digit order, so one index selects the button, its animator and its label
  // alike. Each key needs an Animator: a press on a key without one sounds but is not judged.
  DialPadTest() {
    root = overlay("Pad");
    pad = root->addComponent<LPDialPad>();
    for (int k = 0; k < 10; ++k) {
      GameObject* key =
          &element("Key" + std::to_string(k), root, {k * 60.0f, 0}, {50, 50})->gameObject();
      key->addComponent<engine::Image>();
      pad->dialButtons.emplace_back(key->addComponent<Button>());
      keyAnims.push_back(key->addComponent<Animator>());
      keyAnims.back()->states = animatorStates({"Idle", "ButtonPress"});
      world.createObject("Label", key)->addComponent<Text>()->text = std::to_string(k);
    }
    GameObject* screen = &element("Screen", root, {0, 200}, {400, 80})->gameObject();
    pad->screenText = screen->addComponent<Text>();
    pad->dialSound = "dial";
  }
  // Calls the pad's handler directly with the button itself, not its digit, so no click is
  // simulated. Whether the keys are unlocked is checked separately through keysOpen().
  void press(int key) { pad->PressButton(Value(Ref<Component>(pad->dialButtons[key].get()))); }
  // Key 0 stands for all ten.
  bool keysOpen() const { return pad->dialButtons[0]->interactable; }
  void enterSequence() {
    // Copied because pad->sequence grows from round to round; a loop over the vector itself would
    // break if a press changed it.
    std::vector<int> keys = pad->sequence;
    for (int k : keys) press(k);
  }

  GameObject* root = nullptr;
  LPDialPad* pad = nullptr;
  std::vector<Animator*> keyAnims;
};

TEST_F(DialPadTest, FiveRoundsWinAndPitches) {
  open(root);
  // The sequence was empty at opening, so the pad draws the first key itself and plays it back
  // before taking input.
  EXPECT_EQ(pad->sequence.size(), 1u);
  EXPECT_EQ(pad->screenText->text, "SEQUENCE 1");
  EXPECT_FALSE(keysOpen());  // locked during the playback
  seconds(1.2f);
  EXPECT_NEAR(root->getComponent<AudioSource>()->pitch(), 0.8f + 0.05f * pad->sequence[0], 1e-5f);
  EXPECT_EQ(keyAnims[static_cast<size_t>(pad->sequence[0])]->currentState(), "ButtonPress");
  seconds(0.5f);
  EXPECT_TRUE(keysOpen());
  for (int round = 1; round <= 5; ++round) {
    ASSERT_EQ(pad->sequence.size(), static_cast<size_t>(round));
    enterSequence();
    // Leaves time for the next playback, which is one key longer each round: 2.2 s after round 2,
    // for instance, before three keys are expected.
    seconds(1.2f + 0.5f * round);
  }
  EXPECT_EQ(pad->sequence.size(), 5u);  // no sixth key
  EXPECT_EQ(pad->screenText->text, "SUCCESS");
  seconds(1.1f);
  EXPECT_EQ(activator->count("Win"), 1);
  EXPECT_FALSE(levelSource->isPaused());
  press(7);
  // A key still sounds after the win: 0.8 + 0.05 * 7 = 1.15.
  EXPECT_NEAR(root->getComponent<AudioSource>()->pitch(), 1.15f, 1e-5f);
}

TEST_F(DialPadTest, WrongKeyFailsAtOnceOrAtTheEnd) {
  // Both passes use the same pad, so the second also shows that a failed attempt leaves nothing
  // behind. The recorded calls are cleared because the counts below are per attempt.
  for (bool full : {false, true}) {
    // A sequence filled in before opening is a fixed code: it is not played back, and with one
    // round, entering it once wins.
    pad->sequence = {1, 2, 3};
    pad->rounds = 1;
    pad->fullInputBeforeCheck = full;
    pad->showUserInput = true;
    activator->calls.clear();
    open(root);
    EXPECT_EQ(pad->screenText->text, "SEQUENCE ");
    EXPECT_TRUE(keysOpen());  // a set code needs no playback
    // A marker text: if the first key were appended instead of replacing it, the screen would read
    // "old1".
    pad->screenText->text = "old";
    press(1);
    EXPECT_EQ(pad->screenText->text, "1");  // cleared at the attempt's first key
    press(9);
    if (!full) {
      EXPECT_EQ(pad->screenText->text, "FAIL");
    } else {
      // With the full input required, the wrong second key is shown and counted as a mistake, but
      // the verdict waits for the third key, even though that one is right.
      EXPECT_EQ(pad->screenText->text, "19");
      EXPECT_EQ(pad->mistakesCount, 1);
      press(3);
      EXPECT_EQ(pad->screenText->text, "FAIL");
    }
    EXPECT_FALSE(keysOpen());
    EXPECT_EQ(pad->sequence, (std::vector<int>{1, 2, 3}));  // a code lock keeps its code
    // The failure shows red: the screen at once, the wrong key once its own glow is over.
    EXPECT_EQ(pad->screenText->color, pad->failColor);
    seconds(0.5f);
    EXPECT_EQ(pad->dialButtons[9]->gameObject().getComponent<engine::Image>()->color,
              pad->failColor)
        << full;
    EXPECT_NE(pad->dialButtons[1]->gameObject().getComponent<engine::Image>()->color,
              pad->failColor);
    // Now 1.1 s after the failure, which reports both Lose and DeactivateObject, once each. Unlike
    // a win, it leaves the level's sounds paused.
    seconds(0.6f);
    EXPECT_EQ(activator->count("Lose"), 1) << full;
    EXPECT_EQ(activator->count("DeactivateObject"), 1) << full;
    EXPECT_TRUE(levelSource->isPaused());
    // The next opening shows the pad as it was.
    open(root);
    EXPECT_EQ(pad->screenText->color, Color::white());
    EXPECT_EQ(pad->dialButtons[9]->gameObject().getComponent<engine::Image>()->color,
              Color::white());
  }
}

TEST_F(DialPadTest, AKeyThatCannotShowItsPressIsNotJudged) {
  pad->sequence = {4, 2};
  pad->rounds = 1;
  pad->showUserInput = true;
  open(root);
  // 7 is not in the code, so a judged press would at least count as a mistake. As nothing is
  // counted and the index stays at 0, entering 4 and 2 afterwards still wins.
  world.destroy(keyAnims[7]);
  frame();
  press(7);  // wrong, but its handling ends before the check
  EXPECT_EQ(pad->mistakesCount, 0);
  EXPECT_EQ(pad->sequenceIndex, 0);
  EXPECT_EQ(pad->screenText->text, "SEQUENCE ");
  EXPECT_NEAR(root->getComponent<AudioSource>()->pitch(), 1.15f, 1e-5f);  // the tone played
  press(4);
  press(2);
  seconds(2);
  EXPECT_EQ(activator->count("Win"), 1);
  EXPECT_EQ(activator->count("Lose"), 0);
}

TEST_F(DialPadTest, ClosingInRoundThreeStartsAgainAtRoundOne) {
  open(root);
  seconds(1.6f);
  enterSequence();
  seconds(2.1f);
  enterSequence();
  seconds(2.6f);
  EXPECT_EQ(pad->roundsCount, 3);
  pad->Deactivate();
  // A drawn sequence must be emptied on closing. Left in place, it would look like a fixed code at
  // the next opening, and no new first key would be drawn.
  EXPECT_TRUE(pad->sequence.empty());
  seconds(1.1f);
  open(root);
  EXPECT_EQ(pad->roundsCount, 1);
  EXPECT_EQ(pad->sequence.size(), 1u);
  EXPECT_EQ(pad->screenText->text, "SEQUENCE 1");
}

class SafeTest : public LockFixture {
 protected:
  // The stethoscope, its area, the hotspot and the dial are never assigned here; the lock has them
  // once opened. The lamps and texts are set by hand: lights[1] is lit on the hotspot, lights[0]
  // off it.
  SafeTest() {
    root = overlay("Safe");
    safe = root->addComponent<LPSafe>();
    // Panel with its top-left corner at (1000, 800), 400 x 300.
    element("StethoscopeArea", root, {40, 260}, {400, 300}, {0, 1});
    element("Stethoscope", root, {0, 0}, {40, 40});
    element("Hotspot", root, {0, 0}, {100, 120});
    element("Dial", root, {-400, 0}, {200, 200});
    for (int i = 0; i < 2; ++i)
      safe->lights.emplace_back(
          &element("Lamp" + std::to_string(i), root, {-600, i * 50.0f}, {20, 20})->gameObject());
    GameObject* t = &element("TurnText", root, {-400, 200}, {400, 50})->gameObject();
    safe->turntext = t->addComponent<Text>();
    safe->rotateSound = "rotate";
    safe->clickSound = "click";
    safe->resetSound = "reset";
  }
  GameObject* root = nullptr;
  LPSafe* safe = nullptr;
};

TEST_F(SafeTest, CombinationHotspotVolumeAndLamps) {
  open(root);
  ASSERT_EQ(safe->dialSequence.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    int sign = i % 2 == 0 ? 1 : -1;
    EXPECT_GE(safe->dialSequence[i] * sign, 30);
    EXPECT_LE(safe->dialSequence[i] * sign, 180);
  }
  // The hotspot is 100 x 120, so its size is taken from the width. It is also the distance at
  // which the volume reaches zero.
  EXPECT_EQ(safe->hotspotSize, 100);
  Vec3 h = safe->hotspot->transform().position();
  EXPECT_GE(h.x, 1000);
  EXPECT_LE(h.x, 1400);
  EXPECT_GE(h.y, 500);
  EXPECT_LE(h.y, 800);

  AudioSource* own = root->getComponent<AudioSource>();
  safe->hotspot->transform().setPosition({1200, 650, 0});
  struct Case {
    Vec2 mouse;
    float volume;
    bool hotLamp;
  } cases[] = {{{1200, 650}, 1, true},
               {{1250, 650}, 0.5f, true},
               {{1200, 560}, 0.1f, true},
               {{1200, 545}, 0, false},
               {{100, 100}, 0, false}};  // clamped into the panel's corner
  for (const Case& c : cases) {
    world.input().setMousePosition(c.mouse);
    frame();
    EXPECT_NEAR(own->volume(), c.volume, 1e-4f) << c.mouse.x << "," << c.mouse.y;
    EXPECT_EQ(safe->lights[1]->activeSelf(), c.hotLamp);
    EXPECT_EQ(safe->lights[0]->activeSelf(), !c.hotLamp);
  }
  EXPECT_EQ(xy(safe->stethoscope->transform().position()), (Vec2{1000, 500}));
}

TEST_F(SafeTest, WrongWayResetsAndTheWholeCombinationOpens) {
  open(root);
  // Replaces the drawn combination after opening, since the test needs known turns.
  safe->dialSequence = {40, -60, 30, -90};
  world.input().setKey("a", true);  // -1 first: resets after 20 degrees (36 a second)
  seconds(0.6f);
  EXPECT_EQ(safe->sequenceIndex, 0);
  // 0.6 s at 36 degrees a second is 21.6 degrees, past the limit of 20. A value below 20 therefore
  // shows that the reset happened; the index alone would be 0 either way.
  EXPECT_LT(std::fabs(safe->currentSequence), 20);
  world.input().setKey("a", false);
  frame();
  EXPECT_FALSE(root->getComponent<AudioSource>()->isPlaying());

  const char* keys[] = {"d", "a", "d", "a"};
  for (int turn = 0; turn < 4; ++turn) {
    world.input().setKey(keys[turn], true);
    // Stops in the frame that reaches the turn. Holding the key on would count as turning the
    // wrong way and reset the dial after 20 more degrees.
    for (int i = 0; i < 600 && safe->sequenceIndex == turn; ++i) frame();
    world.input().setKey(keys[turn], false);
    ASSERT_EQ(safe->sequenceIndex, turn + 1);
    if (turn < 3) {
      EXPECT_EQ(safe->turntext->text, "Turn to the other direction");
    }
  }
  EXPECT_EQ(safe->turntext->text, "");  // cleared at once on the win
  seconds(1.1f);
  EXPECT_EQ(activator->count("Win"), 1);
  EXPECT_FALSE(levelSource->isPaused());
}

// "RIGHT >" and D turn the dial clockwise on screen (its angle falls), "< LEFT" and A
// anticlockwise; the combination counts the right turn as the positive one either way.
TEST_F(SafeTest, RightTurnsTheDialClockwiseAndCountsPositive) {
  open(root);
  auto dialZ = [&] { return safe->dial->transform().localEulerAngles().z; };
  const float before = dialZ();
  world.input().setKey("d", true);
  seconds(0.5f);
  world.input().setKey("d", false);
  frame();
  // Half a second at 36 degrees a second is 18 degrees. Adding 360 before fmod keeps the expected
  // angle from going negative: from 0 the dial should read 342.
  EXPECT_NEAR(dialZ(), std::fmod(before - 18 + 360, 360.0f), 1.0f);
  EXPECT_GT(safe->currentSequence, 15);
  world.input().setKey("a", true);
  seconds(0.5f);
  world.input().setKey("a", false);
  frame();
  EXPECT_NEAR(dialZ(), before, 1.0f);
}

TEST_F(SafeTest, PhoneTouchesRightOfThePanelAndTheTurnControls) {
  world.app().setPlatform(Application::Platform::Phone);
  open(root);
  EXPECT_TRUE(world.find("Dial"));
  world.input().touchDown(0, {500, 300});   // on a turn control, left of the panel
  world.input().touchDown(1, {1300, 700});  // on the panel
  frame();
  EXPECT_EQ(xy(safe->stethoscope->transform().position()), (Vec2{1300, 700}));
  // RotateDial sets a direction that holds until RotateDial(0), so one call keeps the dial turning
  // for the whole half second.
  safe->RotateDial(1);
  float before = safe->currentSequence;
  seconds(0.5f);
  EXPECT_NEAR(safe->currentSequence - before, 18, 0.7f);
  safe->RotateDial(0);
  float stopped = safe->currentSequence;
  seconds(0.5f);
  // Exact equality is intended: a released dial stays where it is, while the other locks'
  // cylinders spring back.
  EXPECT_EQ(safe->currentSequence, stopped);
}

}  // namespace
}  // namespace heist::testing
