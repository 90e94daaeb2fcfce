/*
 * Works out the level's outcome from flags that the timer, the guards and the exit trigger already
 * hold, keeping no state itself.
 */
#include "level/level_outcome.h"

#include "guards/ai_locomotion.h"
#include "guards/follow.h"
#include "level/timer.h"
#include "level/wintrigger.h"
#include "platform/engine/world.h"

namespace heist {

bool levelLost(const engine::World& world) {
  // Timer::Update leaves is_on false when the exit was already won.
  if (Timer::instance && Timer::instance->is_on) return true;
  for (follow* f : world.findObjectsOfType<follow>(true))
    if (f->on) return true;
  for (AiLocomotion* a : world.findObjectsOfType<AiLocomotion>(true))
    if (a->on) return true;
  return false;
}

bool levelWon() {
  return wintrigger::instance && wintrigger::instance->won();
}

}  // namespace heist
