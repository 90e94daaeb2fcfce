/*
 * Checks the random generator's contract: whole-number ranges leave out the upper end, float
 * ranges include both ends, chance() is exact at 0 and 1, and a seed fixes the sequence. The tests
 * build generators with fixed seeds, so even the statistical checks see the same draws on each
 * run. The float test also feeds raw bits straight into the mapping, because real draws would
 * hardly ever land on the exact ends.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, WholeNumberRangesExcludeTheUpperEnd) {
  struct Case {
    int lo, hi;
  };
  // The lowest int is spelled -2147483647 - 1 because 2147483648 does not fit an int. That case
  // spans two values, and {2147483646, 2147483647} spans one.
  const Case cases[] = {
      {0, 2}, {-3, 3}, {5, 6}, {-2147483647 - 1, -2147483647 + 1}, {2147483646, 2147483647}};
  Random random(42);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.range(c.lo, c.hi);
      ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
      seen.insert(v);
    }
    // Small spans: every value below hi comes up.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo)) << c.lo << ".." << c.hi;
  }
}

TEST(Random, FullIntSpanStaysInRange) {
  Random random(7);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // Here hi - lo is 4294967295, which overflows an int, so the width has to be worked out in a
    // wider or unsigned type.
    const int v = random.range(-2147483647 - 1, 2147483647);
    EXPECT_LT(v, 2147483647);
    negative = negative || v < 0;
    positive = positive || v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, EmptyOrReversedRangeGivesLo) {
  Random random(1);
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, -10), 5);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  // The lowest and highest raw draws map exactly onto the ends.
  EXPECT_EQ(Random::unitFromBits(0), 0.0f);
  EXPECT_EQ(Random::unitFromBits(UINT64_MAX), 1.0f);
  EXPECT_LT(Random::unitFromBits(UINT64_MAX >> 1), 1.0f);
  struct Case {
    float lo, hi;
  };
  for (const Case& c :
       {Case{-1.0f, 1.0f}, Case{0.1f, 0.7f}, Case{-1e30f, 3.0f}, Case{4.0f, -2.0f}}) {
    EXPECT_EQ(Random::scaleUnit(c.lo, c.hi, Random::unitFromBits(0)), c.lo);
    EXPECT_EQ(Random::scaleUnit(c.lo, c.hi, Random::unitFromBits(UINT64_MAX)), c.hi);
    // The case {4, -2} is reversed, so the bounds are sorted before the checks below.
    const float lowest = std::min(c.lo, c.hi), highest = std::max(c.lo, c.hi);
    for (std::uint64_t bits : {UINT64_MAX - (std::uint64_t{1} << 40), std::uint64_t{1} << 40}) {
      const float v = Random::scaleUnit(c.lo, c.hi, Random::unitFromBits(bits));
      EXPECT_GE(v, lowest);
      EXPECT_LE(v, highest);
    }
  }
  // And many real draws stay inside, reaching close to both ends.
  Random random(3);
  float least = 2.0f, most = -2.0f;
  for (int i = 0; i < 100000; ++i) {
    const float v = random.range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    least = std::min(least, v);
    most = std::max(most, v);
  }
  EXPECT_LT(least, -0.999f);
  EXPECT_GT(most, 0.999f);
}

TEST(Random, ChanceHonoursItsEnds) {
  Random random(9);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) {
    EXPECT_FALSE(random.chance(0.0));
    EXPECT_FALSE(random.chance(-1.0));
    EXPECT_TRUE(random.chance(1.0));
    hits += random.chance(0.25) ? 1 : 0;
  }
  // The expected count is 10000 * 0.25 = 2500 with a standard deviation of about 43, so 300 is a
  // wide margin.
  EXPECT_NEAR(hits, 2500, 300);
}

TEST(Random, SameSeedSameSequence) {
  // Mixes the four kinds of draw, so a change in how many raw bits one kind uses shifts what
  // follows it.
  auto draw = [](Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(r.range(0, 1000));
      out.push_back(r.range(-5.0f, 5.0f));
      out.push_back(r.value());
      out.push_back(r.chance(0.5));
    }
    return out;
  };
  Random a(123), b(999);
  const std::vector<double> first = draw(a);
  b.seed(123);
  EXPECT_EQ(draw(b), first);
  EXPECT_EQ(b.seedValue(), 123u);
  Random c(124);
  EXPECT_NE(draw(c), first);
  // Pinned: the sequence is the same on every platform and build.
  Random d(2024);
  EXPECT_EQ(d.range(0, 1000000), 361974);
  EXPECT_EQ(d.range(0, 1000000), 723969);
  EXPECT_FLOAT_EQ(d.value(), 0.265657157f);
}

}  // namespace
}  // namespace engine
