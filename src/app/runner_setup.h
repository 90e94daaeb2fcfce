// Wires the toolkits into the runner and the window into the game, where they exist.
#pragma once

#include "app/game.h"
#include "app/script_runner.h"

namespace heist {

// Adds every command of the toolkits and subsystems, and the way `click` presses buttons.
void setUpRunner(Game& game, ScriptRunner& runner);
bool windowAvailable();
// Plays the game in a window at real time; returns the exit status.
int runWindowedGame(Game& game);

}  // namespace heist
