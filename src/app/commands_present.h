// The runner's window commands: `screenshot FILE` writes what the window shows as a PNG
// (a relative FILE lands in the data folder). A windowed run also draws every frame it plays.
#pragma once

namespace engine {
class GameWindow;
}

namespace heist {

class ScriptRunner;

// Adds `screenshot FILE`. With a window, frames are pumped, stepped and drawn; without one
// (headless runs) the command refuses with a clear message.
void addPresentCommands(ScriptRunner& runner, engine::GameWindow* window);

}  // namespace heist
