/*
 * Assembles a script runner from whichever headers the build can find: a __has_include hit defines
 * a macro, and that macro switches in one registration call. The same test picks between two sets
 * of windowed entry points, the real ones and a pair that print an error and return 2, so callers
 * link either way. The windowed script path opens its window first, then wires the runner, then
 * returns the exit status of runFile.
 */
#include "app/runner_setup.h"

#include <iostream>

// Each toolkit and subsystem brings its own runner commands when it is part of the build.
#if __has_include("platform/ui/ui_automation.h")
#include "platform/ui/ui_automation.h"
#define HEIST_HAS_UI_AUTOMATION 1
#endif
#if __has_include("app/commands_ads.h")
#include "app/commands_ads.h"
#define HEIST_HAS_ADS_COMMANDS 1
#endif
#if __has_include("app/commands_kits.h")
#include "app/commands_kits.h"
#define HEIST_HAS_KITS_COMMANDS 1
#endif
#if __has_include("app/commands_guards.h")
#include "app/commands_guards.h"
#define HEIST_HAS_GUARDS_COMMANDS 1
#endif
#if __has_include("app/commands_level.h")
#include "app/commands_level.h"
#define HEIST_HAS_LEVEL_COMMANDS 1
#endif
#if __has_include("app/commands_layout.h")
#include "app/commands_layout.h"
#define HEIST_HAS_LAYOUT_COMMANDS 1
#endif
#if __has_include("app/commands_safehouse.h")
#include "app/commands_safehouse.h"
#define HEIST_HAS_SAFEHOUSE_COMMANDS 1
#endif
#if !defined(HEIST_NO_PRESENT) && __has_include("app/commands_present.h") && \
                                                __has_include("platform/present/game_window.h")
#include "app/commands_present.h"
#include "platform/present/game_window.h"
#define HEIST_HAS_PRESENT 1
#endif

namespace heist {

// The runner already holds the core commands from its constructor. Where a word is registered
// twice the last call wins, so the order of the blocks below counts.
void setUpRunner(Game& game, ScriptRunner& runner, engine::GameWindow* window) {
  (void)game;
  (void)window;
#ifdef HEIST_HAS_UI_AUTOMATION
  // Without this hook the runner's clicker stays empty and `click` fails with a message.
  runner.setClicker(
      [](engine::GameObject& g, std::string& why) { return engine::pressButton(g, why); });
#endif
#ifdef HEIST_HAS_ADS_COMMANDS
  addAdsCommands(runner);
#endif
#ifdef HEIST_HAS_KITS_COMMANDS
  addKitsCommands(runner);
#endif
#ifdef HEIST_HAS_GUARDS_COMMANDS
  addGuardsCommands(runner);
#endif
#ifdef HEIST_HAS_LEVEL_COMMANDS
  addLevelCommands(runner);
#endif
#ifdef HEIST_HAS_SAFEHOUSE_COMMANDS
  addSafehouseCommands(runner);
#endif
#ifdef HEIST_HAS_LAYOUT_COMMANDS
  addLayoutCommands(runner);
#endif
#ifdef HEIST_HAS_PRESENT
  addPresentCommands(runner, window);
#endif
  // Prints straight to std::cout and returns ok(), so a dump does not add to the passed count.
  runner.addCommand("dump", "dump PATH", [](ScriptRunner& r, const std::vector<Token>& a) {
    if (a.size() != 1) return StepResult::badLine("expected: dump PATH");
    std::string error;
    engine::GameObject* g = r.resolvePath(a[0].text, error);
    if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
    std::cout << r.world().registry().dump(*g);
    return StepResult::ok();
  });
}

#ifdef HEIST_HAS_PRESENT
bool windowAvailable() {
  return true;
}

int runWindowedGame(Game& game, std::function<bool()> keepGoing) {
  return engine::runWindowed(game.world(),
                             engine::WindowOptions::fromSettings(game.world().settings()),
                             std::move(keepGoing));
}

// The window lives only for this call while the runner belongs to the caller, so nothing may use
// the pointer given to setUpRunner after the return.
int runWindowedScript(Game& game, ScriptRunner& runner, const std::string& script) {
  engine::GameWindow window;
  std::string error;
  // A window that cannot open ends the run before any command is wired or any line is read.
  if (!window.open(game.world(), engine::WindowOptions::fromSettings(game.world().settings()),
                   error)) {
    std::cerr << "heist: " << error << "\n";
    return 2;
  }
  setUpRunner(game, runner, &window);
  return runner.runFile(script, std::cout);
}
#else
bool windowAvailable() {
  return false;
}

int runWindowedGame(Game&, std::function<bool()>) {
  std::cerr << "heist: this build has no window; run with --headless\n";
  return 2;
}

int runWindowedScript(Game& game, ScriptRunner& runner, const std::string&) {
  (void)game;
  (void)runner;
  return runWindowedGame(game);
}
#endif

}  // namespace heist
