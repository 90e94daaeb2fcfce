// Wires the toolkits into the runner and the window into the game, where they exist.
#pragma once

#include <functional>

#include "app/game.h"
#include "app/script_runner.h"

namespace engine {
class GameWindow;
}

namespace heist {

// Adds every command of the toolkits and subsystems, and the way `click` presses buttons.
// With a window, the runner's frames are drawn and `screenshot` works.
void setUpRunner(Game& game, ScriptRunner& runner, engine::GameWindow* window = nullptr);
bool windowAvailable();
// Plays the game in a window at real time until it closes, the game quits or `keepGoing`
// says no (a signal); returns the exit status.
int runWindowedGame(Game& game, std::function<bool()> keepGoing = {});
// Plays a script in a window at the fixed frame time; returns the exit status.
int runWindowedScript(Game& game, ScriptRunner& runner, const std::string& script);

}  // namespace heist
