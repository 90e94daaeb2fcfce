/*
 * Adds the screenshot command and, when there is a window, hands the runner a frame step that
 * pumps, steps and draws. That step keeps the window pointer and a reference to the runner, so
 * both must outlive the script's run.
 */
#include "app/commands_present.h"

#include "app/script_runner.h"
#include "platform/present/game_window.h"

namespace heist {

void addPresentCommands(ScriptRunner& runner, engine::GameWindow* window) {
  if (window) {
    runner.world().setRendering(true);
    runner.setFrameStep([window, &runner](double seconds) {
      window->pumpEvents();  // keeps the window responsive; the script drives the input
      runner.world().step(seconds);
      window->draw();
    });
  }
  runner.addCommand("screenshot", "screenshot FILE",
                    [window](ScriptRunner& r, const std::vector<Token>& args) -> StepResult {
                      if (args.size() != 1 || args[0].text.empty())
                        return StepResult::badLine("usage: screenshot FILE");
                      // The command is registered in headless runs too, so the script stops with
                      // this explanation instead of an unknown command.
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
