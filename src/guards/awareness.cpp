#include "guards/awareness.h"

#include <algorithm>

namespace heist {

void Awareness::enter(SenseState s) {
  if (s == state) return;
  state = s;
  if (s != SenseState::Searching) lookLeft_ = -1;
  if (static_cast<int>(s) > static_cast<int>(highest)) highest = s;
}

void Awareness::alarm() {
  value = 1;
  unseen_ = 0;
  quiet_ = 0;
  enter(SenseState::Alert);
}

void Awareness::sense(const SenseTuning& t, float dt, float clarity, float heard) {
  dt = std::max(dt, 0.0f);
  const bool seen = clarity > 0;
  if (seen) {
    value += t.riseRate * (watchful ? t.watchfulRise : 1.0f) * clarity * dt;
    unseen_ = 0;
  } else {
    unseen_ += dt;
  }
  if (heard > 0 && value < t.hearingCap)
    value = std::min(std::max(value, t.suspiciousAt) + t.hearingGain * heard, t.hearingCap);
  if (seen || heard > 0) {
    quiet_ = 0;
  } else {
    quiet_ += dt;
    // An Alert guard keeps its awareness while it chases: it ends by losing the player.
    if (quiet_ > t.holdSeconds && state != SenseState::Alert) value -= t.fallRate * dt;
  }
  value = std::clamp(value, 0.0f, 1.0f);

  switch (state) {
    case SenseState::Alert:
      if (unseen_ > t.loseSeconds) {
        value = std::min(value, 0.9f);
        enter(SenseState::Searching);
      }
      break;
    case SenseState::Searching:
      if (value >= 1) {
        enter(SenseState::Alert);
      } else if (seen || heard > 0) {
        lookLeft_ = -1;  // a new lead: go there first, then look round again
      } else if (lookLeft_ == -2) {
        lookLeft_ = t.lookSeconds;
      } else if (lookLeft_ >= 0) {
        lookLeft_ -= dt;
        if (lookLeft_ < 0) {
          // Nothing found: back to the round, more watchful for the rest of the mission.
          watchful = true;
          value = std::min(value, t.suspiciousAt * 0.5f);
          enter(SenseState::Unaware);
        }
      }
      // Searching never falls below the mark that sent it: it ends by giving up.
      value = std::max(value, t.suspiciousAt);
      break;
    case SenseState::Suspicious:
      if (value >= 1)
        enter(SenseState::Alert);
      else if (value >= t.searchAt)
        enter(SenseState::Searching);
      else if (value < t.suspiciousAt)
        enter(SenseState::Unaware);
      break;
    case SenseState::Unaware:
      if (value >= 1)
        enter(SenseState::Alert);
      else if (value >= t.searchAt)
        enter(SenseState::Searching);
      else if (value >= t.suspiciousAt)
        enter(SenseState::Suspicious);
      break;
  }
}

const char* senseStateName(SenseState s) {
  switch (s) {
    case SenseState::Unaware:
      return "Unaware";
    case SenseState::Suspicious:
      return "Suspicious";
    case SenseState::Searching:
      return "Searching";
    case SenseState::Alert:
      return "Alert";
  }
  return "?";
}

}  // namespace heist
