/*
 * Builds a safe's combination as signed turns, judges the dial's movement against it, and turns
 * the distance to the hotspot into a volume and a lamp. The functions keep no state of their own:
 * progress lives in the caller's Dial, which advance changes in place. The combination's signs and
 * the dial's direction both start positive and flip turn by turn, so a new combination needs a
 * fresh Dial.
 */
#include "locks/safe_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random.h"

namespace heist::safedial {

int roundHalfEven(float value) {
  double v = value;
  double f = std::floor(v);
  double diff = v - f;
  double r = f;
  // A tie goes up from an odd floor: 3.5 has floor 3, so 4, while 2.5 stays at 2. For -2.5 the
  // floor is -3 and fmod gives -1, hence the test against 0 and not 1.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0)) r = f + 1;
  return static_cast<int>(r);
}

std::vector<int> makeCombination(engine::Random& random, int turns, float minDegrees,
                                 float maxDegrees) {
  std::vector<int> out;
  // A negative count cast straight to size_t would ask for an enormous block; as zero it yields an
  // empty combination.
  out.reserve(static_cast<std::size_t>(std::max(turns, 0)));
  int direction = 1;
  for (int i = 0; i < turns; ++i) {
    out.push_back(roundHalfEven(random.range(minDegrees, maxDegrees)) * direction);
    direction = -direction;
  }
  return out;
}

float volumeAt(float distance, float hotspotSize) {
  if (hotspotSize <= 0) return distance <= 0 ? 1.0f : 0.0f;
  return std::clamp(1.0f - distance / hotspotSize, 0.0f, 1.0f);
}

std::optional<bool> hotspotLamp(float volume) {
  if (volume > 0.07f) return true;
  if (volume < 0.07f) return false;
  return std::nullopt;
}

Turn advance(float degrees, const std::vector<int>& combination, float dialReset, Dial& dial) {
  const int turns = static_cast<int>(combination.size());
  // After Opened the index equals the number of turns, so later calls stop here and leave the dial
  // as it is.
  if (dial.sequenceIndex < 0 || dial.sequenceIndex >= turns) return Turn::None;
  dial.currentSequence += degrees;
  const float goal = static_cast<float>(combination[static_cast<std::size_t>(dial.sequenceIndex)]);
  bool reached = (dial.dialDirection == 1 && dial.currentSequence >= goal) ||
                 (dial.dialDirection == -1 && dial.currentSequence <= goal);
  if (reached) {
    ++dial.sequenceIndex;
    if (dial.sequenceIndex < turns) {
      // Degrees beyond the goal are dropped: the next turn counts from 0 in the other direction.
      dial.currentSequence = 0;
      dial.dialDirection = -dial.dialDirection;
      return Turn::Reached;
    }
    return Turn::Opened;
  }
  // Wrong-way travel is measured from the start of the current turn: with dialReset 30 a positive
  // turn resets at -30, a negative one at 30.
  bool reset = (dial.dialDirection == -1 && dial.currentSequence >= dialReset) ||
               (dial.dialDirection == 1 && dial.currentSequence <= -dialReset);
  if (reset) {
    dial = Dial{};
    return Turn::Reset;
  }
  return Turn::None;
}

}  // namespace heist::safedial
