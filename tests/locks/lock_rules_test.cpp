// The minigames' maths and rules, without a scene.
#include <gtest/gtest.h>

#include <cmath>

#include "locks/dial_pad_rules.h"
#include "locks/pick_rules.h"
#include "locks/safe_rules.h"
#include "platform/engine/random.h"

namespace heist {
namespace {

using engine::Quat;
using engine::Vec2;

TEST(PickRules, AngleFromPointerAcrossTheScreen) {
  struct Case {
    float x, width, degrees;
  } cases[] = {
      // The tip follows the hand: 0 degrees points right, 180 left.
      {0, 1920, 165},    // far left: held at the upper bound
      {960, 1920, 90},   // half the width
      {1920, 1920, 25},  // far right: held at the lower bound
      {-50, 1920, 165},  // off screen left
      {5000, 1920, 25},  // off screen right
      {480, 1920, 135},  // a quarter
      {1440, 1920, 45},  // three quarters
  };
  for (const Case& c : cases)
    EXPECT_NEAR(pick::angleFromPointer(c.x, c.width), c.degrees, 1e-4f) << "x=" << c.x;
}

TEST(PickRules, WindowIsStrictlyLessThanTheRange) {
  struct Case {
    float hidden, pick, range;
    bool in;
  } cases[] = {
      {90, 90, 20, true},  {90, 109.9f, 20, true}, {90, 110, 20, false},
      {90, 70, 20, false}, {90, 70.1f, 20, true},  {0, 25, 20, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pick::inWindow(c.hidden, c.pick, c.range), c.in) << c.hidden << " vs " << c.pick;
}

TEST(PickRules, HiddenAngleOfFiveOrLessIsUnreachable) {
  // Sweep every pointer position: the pick never comes within the default 20 degrees.
  for (int hidden = 0; hidden <= 5; ++hidden)
    for (int x = 0; x <= 1920; ++x)
      ASSERT_FALSE(pick::inWindow(static_cast<float>(hidden),
                                  pick::angleFromPointer(static_cast<float>(x), 1920), 20))
          << "hidden " << hidden << " reached at x=" << x;
  // 6 is reachable at the lower bound.
  EXPECT_TRUE(pick::inWindow(6, pick::angleFromPointer(1920, 1920), 20));
}

TEST(PickRules, SpringBackAboutZ) {
  // One step of 1/60 s takes a sixth of the way back for a rotation about z alone.
  Quat q = Quat::euler(0, 0, 60);
  float z = pick::springBack(q, 1.0f / 60).eulerAngles().z;
  EXPECT_NEAR(z, 60 * (1 - 10.0f / 60), 1e-3f);
  // A long frame goes all the way.
  EXPECT_NEAR(pick::springBack(q, 0.5f).eulerAngles().z, 0, 1e-3f);
  // Forcing: turning 10 degrees a second against the pull back settles near 1 degree.
  Quat r = Quat::identity();
  for (int i = 0; i < 600; ++i)
    r = pick::springBack(Quat::euler(0, 0, r.eulerAngles().z + 10.0f / 60), 1.0f / 60);
  EXPECT_NEAR(r.eulerAngles().z, 1.0f, 0.2f);
  // Past 180 degrees it comes back down the way it turned, never up through 330 and 360.
  for (float start : {181.0f, 200.0f, 329.0f}) {
    Quat c = Quat::euler(0, 0, start);
    float last = start;
    for (int i = 0; i < 120; ++i) {
      c = pick::springBack(c, 1.0f / 60);
      float now = c.eulerAngles().z;
      ASSERT_LE(now, last + 1e-3f) << "from " << start << " step " << i;
      last = now;
    }
    EXPECT_NEAR(last, 0, 0.5f) << "from " << start;
  }
}

TEST(PickRules, RimAndRing) {
  pick::Face face{{500, 400}, 200};
  // Outside the face the pick stops on the rim, on the line to the pointer.
  Vec2 p = pick::clampToRim(face, {800, 400});
  EXPECT_NEAR(p.x, 600, 1e-3f);
  EXPECT_NEAR(p.y, 400, 1e-3f);
  Vec2 q = pick::clampToRim(face, {800, 800});  // direction (3, 4)
  EXPECT_NEAR(q.x, 560, 1e-3f);
  EXPECT_NEAR(q.y, 480, 1e-3f);
  Vec2 inside{550, 420};
  EXPECT_EQ(pick::clampToRim(face, inside), inside);

  struct Case {
    float distance, scale;
    bool on;
  } cases[] = {
      {0, 1, true},       // exactly on the target
      {10, 0.95f, true},  // within a tenth of the face
      {20, 0.9f, true},   // exactly a tenth: inclusive
      {20.5f, 0.8975f, false},
      {200, 0, false},  // a face diameter away
  };
  for (const Case& c : cases) {
    float k = pick::ringScale(face, {500 + c.distance, 400}, {500, 400});
    EXPECT_NEAR(k, c.scale, 1e-5f) << c.distance;
    EXPECT_EQ(pick::onTarget(k, 0.9f), c.on) << c.distance;
  }
}

TEST(PickRules, TargetAlwaysWithinTheRing) {
  engine::Random random(7);
  pick::Face face{{960, 540}, 300};
  const float inner = 40;
  for (int i = 0; i < 2000; ++i) {
    Vec2 drawn{random.range(810.0f, 1110.0f), random.range(390.0f, 690.0f)};
    float d = random.range(inner, face.size * 0.5f);
    Vec2 t = pick::targetAt(face, drawn, d);
    float r = (t - face.centre).length();
    ASSERT_GE(r, inner - 1e-3f);
    ASSERT_LE(r, face.size * 0.5f + 1e-3f);
  }
}

// ---- dial pad ------------------------------------------------------------------------------

TEST(DialPadRules, Pitches) {
  for (int key = 0; key <= 9; ++key) EXPECT_NEAR(dialpad::keyPitch(key), 0.8f + 0.05f * key, 1e-6f);
  EXPECT_NEAR(dialpad::keyPitch(9), 1.25f, 1e-6f);
}

TEST(DialPadRules, FiveRoundsOfGrowingLength) {
  std::vector<int> sequence{4};
  dialpad::Round round;
  for (int r = 1; r <= 5; ++r) {
    ASSERT_EQ(static_cast<int>(sequence.size()), r);
    for (int i = 0; i < r; ++i) {
      dialpad::Press p =
          dialpad::judge(sequence[static_cast<size_t>(i)], sequence, 5, false, round);
      if (i + 1 < r) {
        ASSERT_EQ(p, dialpad::Press::Continue);
      } else if (r < 5) {
        ASSERT_EQ(p, dialpad::Press::NextRound);
        EXPECT_EQ(round.sequenceIndex, 0);
        EXPECT_EQ(round.roundsCount, r + 1);
      } else {
        ASSERT_EQ(p, dialpad::Press::Win);
      }
    }
    if (r < 5) sequence.push_back((r * 3) % 10);
  }
  // A press after the win lies outside the sequence.
  EXPECT_EQ(dialpad::judge(1, sequence, 5, false, round), dialpad::Press::Outside);
}

TEST(DialPadRules, WrongKeyAtOnceOrAtTheEnd) {
  const std::vector<int> sequence{1, 2, 3};
  struct Case {
    bool fullInput;
    std::vector<int> keys;
    std::vector<dialpad::Press> outcomes;
  } cases[] = {
      {false, {1, 9}, {dialpad::Press::Continue, dialpad::Press::FailNow}},
      {true,
       {1, 9, 3},
       {dialpad::Press::Continue, dialpad::Press::Continue, dialpad::Press::FailRound}},
      {true,
       {9, 9, 9},
       {dialpad::Press::Continue, dialpad::Press::Continue, dialpad::Press::FailRound}},
      {false, {1, 2, 3}, {dialpad::Press::Continue, dialpad::Press::Continue, dialpad::Press::Win}},
  };
  for (const Case& c : cases) {
    dialpad::Round round;
    for (size_t i = 0; i < c.keys.size(); ++i)
      EXPECT_EQ(dialpad::judge(c.keys[i], sequence, 1, c.fullInput, round), c.outcomes[i])
          << "full=" << c.fullInput << " press " << i;
  }
  // An empty sequence judges nothing.
  dialpad::Round round;
  EXPECT_EQ(dialpad::judge(0, {}, 5, false, round), dialpad::Press::Outside);
}

// ---- safe ----------------------------------------------------------------------------------

TEST(SafeRules, RoundHalfEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{30.0f, 30},   {30.4f, 30}, {30.5f, 30}, {31.5f, 32}, {179.5f, 180},
               {178.5f, 178}, {30.6f, 31}, {-2.5f, -2}, {-3.5f, -4}};
  for (const Case& c : cases) EXPECT_EQ(safedial::roundHalfEven(c.in), c.out) << c.in;
}

TEST(SafeRules, CombinationAlternatesWithinTheRange) {
  engine::Random random(42);
  for (int run = 0; run < 500; ++run) {
    std::vector<int> c = safedial::makeCombination(random, 4, 30, 180);
    ASSERT_EQ(c.size(), 4u);
    for (size_t i = 0; i < c.size(); ++i) {
      int sign = i % 2 == 0 ? 1 : -1;
      ASSERT_GE(c[i] * sign, 30) << i;
      ASSERT_LE(c[i] * sign, 180) << i;
    }
  }
}

TEST(SafeRules, VolumeAndLamps) {
  struct Case {
    float distance, volume;
  } cases[] = {{0, 1}, {50, 0.5f}, {100, 0}, {250, 0}, {93, 0.07f}};
  for (const Case& c : cases) EXPECT_NEAR(safedial::volumeAt(c.distance, 100), c.volume, 1e-5f);
  EXPECT_EQ(safedial::hotspotLamp(0.5f), std::optional<bool>(true));
  EXPECT_EQ(safedial::hotspotLamp(0.0701f), std::optional<bool>(true));
  EXPECT_EQ(safedial::hotspotLamp(0.0699f), std::optional<bool>(false));
  EXPECT_EQ(safedial::hotspotLamp(0.07f), std::nullopt);
}

TEST(SafeRules, TurnsResetsAndOpening) {
  const std::vector<int> combination{40, -60, 30, -90};
  safedial::Dial dial;
  // The first turn the wrong way resets after 20 degrees and stays at the first turn.
  EXPECT_EQ(safedial::advance(-19.9f, combination, 20, dial), safedial::Turn::None);
  EXPECT_EQ(safedial::advance(-0.2f, combination, 20, dial), safedial::Turn::Reset);
  EXPECT_EQ(dial.sequenceIndex, 0);
  EXPECT_EQ(dial.currentSequence, 0);
  // +40 is reached; going on the same way is now the wrong way: reset after 20 more.
  EXPECT_EQ(safedial::advance(40, combination, 20, dial), safedial::Turn::Reached);
  EXPECT_EQ(dial.dialDirection, -1);
  EXPECT_EQ(safedial::advance(19, combination, 20, dial), safedial::Turn::None);
  EXPECT_EQ(safedial::advance(1, combination, 20, dial), safedial::Turn::Reset);
  EXPECT_EQ(dial.dialDirection, 1);
  // The whole combination, in small steps.
  int reached = 0;
  safedial::Turn last = safedial::Turn::None;
  for (int turn = 0; turn < 4 && last != safedial::Turn::Opened; ++turn) {
    float step = combination[static_cast<size_t>(turn)] > 0 ? 0.6f : -0.6f;
    for (int i = 0; i < 1000; ++i) {
      last = safedial::advance(step, combination, 20, dial);
      if (last != safedial::Turn::None) break;
    }
    ASSERT_NE(last, safedial::Turn::Reset);
    ++reached;
  }
  EXPECT_EQ(last, safedial::Turn::Opened);
  EXPECT_EQ(reached, 4);
  EXPECT_EQ(dial.sequenceIndex, 4);
  // Once open, further turning changes nothing.
  EXPECT_EQ(safedial::advance(-50, combination, 20, dial), safedial::Turn::None);
  EXPECT_EQ(dial.sequenceIndex, 4);
}

}  // namespace
}  // namespace heist
