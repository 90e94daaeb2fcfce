// A guard's awareness of the player, from 0 to 1, and the state it puts the guard in:
// Unaware, Suspicious (stops and turns toward it), Searching (walks to the last place it
// knew, looks round, gives up), Alert (the chase). Sight raises it at a rate that follows how
// clearly the player shows; a noise lifts it at once; without either it holds a while and
// then falls slowly. After a search that came to nothing the guard stays watchful. No world
// here: the component feeds it what its eyes and ears found at each look.
#pragma once

#include "guards/sense_tuning.h"

namespace heist {

enum class SenseState { Unaware = 0, Suspicious = 1, Searching = 2, Alert = 3 };

class Awareness {
 public:
  float value = 0;
  SenseState state = SenseState::Unaware;
  bool watchful = false;
  // The highest state reached this mission (a Ghost is a mission none went past Suspicious).
  SenseState highest = SenseState::Unaware;

  // One look, `dt` seconds after the last: `clarity` 0..1 of the player seen (0: not seen),
  // `heard` 0..1 of the loudest noise since.
  void sense(const SenseTuning& t, float dt, float clarity, float heard);
  // The searching guard stands at the place it knew (or as near as a shut door lets it):
  // the look round begins, and ends the search once it has lasted lookSeconds.
  void arrived() {
    if (state == SenseState::Searching && lookLeft_ < 0) lookLeft_ = -2;  // start at next look
  }
  bool lookingRound() const { return state == SenseState::Searching && lookLeft_ >= 0; }
  // The alarm rang for this guard: Alert at once.
  void alarm();
  // Seconds since the player was last seen (large when never).
  float unseenSeconds() const { return unseen_; }

 private:
  void enter(SenseState s);
  float quiet_ = 1e9f;   // seconds since the last stimulus
  float unseen_ = 1e9f;  // seconds since the player was last seen
  float lookLeft_ = -1;  // seconds of the look round left; -1 not begun, -2 begins now
};

const char* senseStateName(SenseState s);

}  // namespace heist
