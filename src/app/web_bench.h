// The browser build's measurement of the heaviest mission, as the desktop's windowed
// benchmark measures it: the runner command `bench-chase FRAMES` plays mission 16's live chase
// and prints the frames' times. Only the browser build has it (the desktop runs bench_window).
#pragma once

namespace engine {
class GameWindow;
}

namespace heist {

class ScriptRunner;

void addWebBenchCommands(ScriptRunner& runner, engine::GameWindow& window);

}  // namespace heist
