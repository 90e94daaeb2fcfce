// The dial pad's rules as plain functions: the tone of a key and the judgement of one press.
#pragma once

#include <cstddef>
#include <vector>

namespace heist::dialpad {

// Key 0 sounds at pitch 0.8, each following key 0.05 higher (key 9 at 1.25).
inline float keyPitch(int key) {
  return 0.8f + 0.05f * static_cast<float>(key);
}

enum class Press {
  Outside,    // the input position lies outside the sequence: nothing is judged
  Continue,   // accepted (or a mistake that is judged later); more keys to come
  FailNow,    // a wrong key with the check at every press
  NextRound,  // the round is complete and more rounds remain: one key is added
  Win,        // the last round is complete
  FailRound,  // the round is complete but had a mistake (check after the whole input)
};

struct Round {
  int sequenceIndex = 0;
  int roundsCount = 1;
  int mistakesCount = 0;
};

// Judges a press of `key` against `sequence` and advances `round`: a wrong key adds a
// mistake; at the end of the sequence a clean round moves to the next one (index 0, count
// +1) or wins.
Press judge(int key, const std::vector<int>& sequence, int rounds, bool fullInputBeforeCheck,
            Round& round);

}  // namespace heist::dialpad
