/*
 * Judges one key press against the expected sequence; the caller's Round carries the progress from
 * press to press.
 */
#include "locks/dial_pad_rules.h"

namespace heist::dialpad {

Press judge(int key, const std::vector<int>& sequence, int rounds, bool fullInputBeforeCheck,
            Round& round) {
  const int length = static_cast<int>(sequence.size());
  if (round.sequenceIndex < 0 || round.sequenceIndex >= length) return Press::Outside;
  if (key != sequence[static_cast<std::size_t>(round.sequenceIndex)]) {
    ++round.mistakesCount;
    if (!fullInputBeforeCheck) return Press::FailNow;
  }
  ++round.sequenceIndex;
  if (round.sequenceIndex < length) return Press::Continue;
  if (round.mistakesCount > 0) return Press::FailRound;
  // roundsCount starts at 1, so with rounds = 3 two clean passes give NextRound and the third
  // gives Win.
  if (round.roundsCount < rounds) {
    round.sequenceIndex = 0;
    ++round.roundsCount;
    return Press::NextRound;
  }
  return Press::Win;
}

}  // namespace heist::dialpad
