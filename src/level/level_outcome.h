// Whether the level in play is over: lost (a guard caught the player or the time ran out) or
// won (the exit took the player). Screens that would bring the player or the display back
// ask this first, so nothing comes back over the win or the failure screen.
#pragma once

namespace engine {
class World;
}

namespace heist {

bool levelLost(const engine::World& world);
bool levelWon();
inline bool levelOver(const engine::World& world) {
  return levelWon() || levelLost(world);
}

}  // namespace heist
