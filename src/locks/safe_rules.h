// The safe dial's rules as plain functions: the combination, the stethoscope's volume and
// lamps, and the progress of one turn of the dial.
#pragma once

#include <optional>
#include <vector>

namespace engine {
class Random;
}

namespace heist::safedial {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(float value);
// `turns` signed lengths in degrees drawn from [minDegrees, maxDegrees], alternating in sign
// and starting positive.
std::vector<int> makeCombination(engine::Random& random, int turns, float minDegrees,
                                 float maxDegrees);

// 1 at the hotspot, falling to 0 over `hotspotSize` pixels, kept within [0, 1].
float volumeAt(float distance, float hotspotSize);
// Which lamp shows: true for the hotspot lamp (above 0.07), false for the other (below it);
// none at exactly 0.07, where the lamps stay as they are.
std::optional<bool> hotspotLamp(float volume);

enum class Turn {
  None,     // still turning
  Reached,  // a turn of the combination was reached; the next goes the other way
  Opened,   // the last turn was reached
  Reset,    // turned too far the wrong way: back to the first turn
};

struct Dial {
  int sequenceIndex = 0;
  float currentSequence = 0;  // signed degrees turned in the current turn
  int dialDirection = 1;      // the way the current turn must go
};

// Adds `degrees` (signed) to the current turn and judges it against the combination.
Turn advance(float degrees, const std::vector<int>& combination, float dialReset, Dial& dial);

}  // namespace heist::safedial
