#include "platform/engine/random.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {

// value() takes the top 24 bits of a draw: 2^24 evenly spaced floats from 0 to 1, both
// exactly representable.
constexpr int kUnitBits = 24;
constexpr std::uint64_t kUnitMax = (std::uint64_t{1} << kUnitBits) - 1;

}  // namespace

Random::Random() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  seed(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void Random::seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Reject the last partial block of 2^64 so every value in the span is equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits = engine_();
  while (bits >= limit) bits = engine_();
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(bits % span));
}

float Random::range(float lo, float hi) {
  return scaleUnit(lo, hi, value());
}

float Random::value() {
  return unitFromBits(engine_());
}

bool Random::chance(double p) {
  if (p <= 0.0) return false;
  if (p >= 1.0) return true;
  // 53 bits: a double in [0, 1).
  const double u = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
  return u < p;
}

float Random::unitFromBits(std::uint64_t bits) {
  return static_cast<float>(bits >> (64 - kUnitBits)) / static_cast<float>(kUnitMax);
}

float Random::scaleUnit(float lo, float hi, float unit) {
  if (unit <= 0.0f) return lo;
  if (unit >= 1.0f) return hi;
  // Rounding in hi - lo can step one ulp past an end; keep the result between them.
  const float v = lo + (hi - lo) * unit;
  return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

}  // namespace engine
