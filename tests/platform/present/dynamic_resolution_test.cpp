// The 3D view's resolution against the frame's time: it steps down while frames run over the
// budget, never below its floor, comes back up to the quality's scale when there is room,
// and does not flicker when a step up brings the frames over the budget again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/present/dynamic_resolution.h"

namespace {

using engine::DynamicResolution;

constexpr double kBudget = 1000.0 / 60.0;

// Plays `frames` frames whose time is given by the view's scale (the drawn pixels' cost).
void play(DynamicResolution& r, int frames, const std::function<double(float)>& costAt) {
  for (int i = 0; i < frames; ++i) r.frameEnded(costAt(r.scale()));
}

TEST(DynamicResolution, LevelsRunFromTheQualityToAFloorOf360Lines) {
  struct Case {
    float ceiling;
    int height;
    float floor;
  } cases[] = {
      {0.5f, 1080, 1.0f / 3},  // a phone: 1/2, 1/3
      {0.5f, 720, 0.5f},       // 360 lines already: nothing lower
      {1.0f, 1440, 0.25f},     // down to a quarter, never less
      {0.625f, 1080, 1.0f / 3},
  };
  for (const Case& c : cases) {
    DynamicResolution r;
    r.configure(c.ceiling, c.height);
    EXPECT_FLOAT_EQ(r.scale(), c.ceiling) << c.height;
    EXPECT_FLOAT_EQ(r.floor(), c.floor) << c.height;
    // Far over the budget for long: the floor, and it stays there.
    play(r, 2000, [](float) { return 3 * kBudget; });
    EXPECT_FLOAT_EQ(r.scale(), c.floor) << c.height;
  }
}

TEST(DynamicResolution, HoldsTheBudgetAndComesBackWhenThereIsRoom) {
  DynamicResolution r;
  r.configure(1.0f, 1440);  // levels 1, 1/2, 1/3, 1/4
  // A frame that costs 30 ms at full scale, in proportion to the pixels drawn: 1/2 costs 7.5
  // ms, under the budget but not with room for full scale again.
  auto cost = [](float s) { return 30.0 * s * s; };
  play(r, 600, cost);
  EXPECT_FLOAT_EQ(r.scale(), 0.5f);
  const int changes = r.changes();
  play(r, 3000, cost);
  // From 1/2 the view tries full scale now and then, but each try that ran over waits longer.
  EXPECT_FLOAT_EQ(r.scale(), 0.5f);
  EXPECT_LE(r.changes() - changes, 10);
  // The load goes: back to the quality's scale.
  play(r, 300, [](float) { return 4.0; });
  EXPECT_FLOAT_EQ(r.scale(), 1.0f);
}

TEST(DynamicResolution, ASpikeDoesNotMoveItAndANewQualityStartsAtItsScale) {
  DynamicResolution r;
  r.configure(0.5f, 1080);
  // A scene load's long frame among quick ones: the median does not see it.
  for (int i = 0; i < 300; ++i) r.frameEnded(i % 40 == 0 ? 400.0 : 8.0);
  EXPECT_FLOAT_EQ(r.scale(), 0.5f);
  play(r, 200, [](float) { return 40.0; });
  EXPECT_FLOAT_EQ(r.scale(), 1.0f / 3);
  r.configure(1.0f, 1080);  // the player picks high quality
  EXPECT_FLOAT_EQ(r.scale(), 1.0f);
}

}  // namespace
