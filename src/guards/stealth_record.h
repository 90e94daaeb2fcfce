// What the guards made of the player over a mission: the highest state any guard reached.
// A mission in which none went past Suspicious is a Ghost. Kept by the world for its scene
// and cleared when the scene goes.
#pragma once

#include "guards/awareness.h"
#include "platform/engine/world.h"

namespace heist {

class StealthRecord : public engine::WorldSystem {
 public:
  explicit StealthRecord(engine::World& /*world*/) {}

  SenseState highest = SenseState::Unaware;
  void note(SenseState s) {
    if (static_cast<int>(s) > static_cast<int>(highest)) highest = s;
  }
  // Never seen: no guard searched for the player or chased the player.
  bool ghost() const {
    return static_cast<int>(highest) <= static_cast<int>(SenseState::Suspicious);
  }

  void sceneUnloaded() override { highest = SenseState::Unaware; }
};

}  // namespace heist
