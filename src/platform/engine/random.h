// The one seeded random generator of the program. Whole-number ranges exclude the upper end,
// float ranges include both ends. The same seed gives the same sequence on every platform:
// the mapping from raw bits to values is our own, not the standard library's distributions
// (which differ between library vendors).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  // Seeded from the clock; call seed() for a repeatable run.
  Random();
  explicit Random(std::uint64_t seed) { this->seed(seed); }

  void seed(std::uint64_t seed);
  // The seed in use (log it to reproduce a run).
  std::uint64_t seedValue() const { return seed_; }

  // A whole number in [lo, hi); lo when hi <= lo.
  int range(int lo, int hi);
  // A number in [lo, hi], both ends included.
  float range(float lo, float hi);
  // A number in [0, 1], both ends included.
  float value();
  // True with probability p (never for p <= 0, always for p >= 1).
  bool chance(double p);

  // The raw-bits-to-value mappings behind value() and range(float, float), exposed so their
  // ends can be checked without drawing millions of values.
  static float unitFromBits(std::uint64_t bits);
  static float scaleUnit(float lo, float hi, float unit);

 private:
  std::mt19937_64 engine_;
  std::uint64_t seed_ = 0;
};

}  // namespace engine
