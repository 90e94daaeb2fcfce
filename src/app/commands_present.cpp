#include "app/commands_present.h"

#include <chrono>

#include "app/script_runner.h"
#include "platform/present/game_window.h"
#include "platform/present/web_page.h"

namespace heist {

void addPresentCommands(ScriptRunner& runner, engine::GameWindow* window) {
  if (window) {
    runner.world().setRendering(true);
#ifdef __EMSCRIPTEN__
    // In the browser the page gets its turn every 16 ms of the script's work, and a frame is
    // drawn then: a script plays at the speed of the game, not of the display.
    using Clock = std::chrono::steady_clock;
    runner.setFrameStep([window, &runner, shown = Clock::now()](double seconds) mutable {
      window->pumpEvents();
      runner.world().step(seconds);
      engine::web::frameEnded();
      if (Clock::now() - shown >= std::chrono::milliseconds(16)) {
        window->draw();
        engine::web::waitNextFrame();
        shown = Clock::now();
      }
    });
#else
    runner.setFrameStep([window, &runner](double seconds) {
      window->pumpEvents();  // keeps the window responsive; the script drives the input
      runner.world().step(seconds);
      window->draw();
    });
#endif
  }
  runner.addCommand("screenshot", "screenshot FILE",
                    [window](ScriptRunner& r, const std::vector<Token>& args) -> StepResult {
                      if (args.size() != 1 || args[0].text.empty())
                        return StepResult::badLine("usage: screenshot FILE");
                      if (!window)
                        return StepResult::badLine(
                            "screenshot needs a window: run the script without --headless");
                      std::filesystem::path file = args[0].text;
                      if (file.is_relative()) file = r.dataDir() / file;
                      std::string error;
                      if (!window->screenshot(file, error))
                        return StepResult::failed("a screenshot, got: " + error);
                      return StepResult::ok();
                    });
}

}  // namespace heist
