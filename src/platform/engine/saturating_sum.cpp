#include "platform/engine/saturating_sum.h"

#include <algorithm>
#include <limits>

namespace engine {

int saturatingAdd(int value, std::int64_t delta) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  // Clamp the delta first so the 64-bit sum itself cannot overflow.
  delta = std::clamp<std::int64_t>(delta, 2 * lo, 2 * hi);
  return static_cast<int>(std::clamp<std::int64_t>(value + delta, lo, hi));
}

}  // namespace engine
