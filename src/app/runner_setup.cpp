#include "app/runner_setup.h"

#include <iostream>

#include "app/web_bench.h"

#include "app/commands_ads.h"
#include "app/commands_guards.h"
#include "app/commands_kits.h"
#include "app/commands_layout.h"
#include "app/commands_safehouse.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_automation.h"
// A build without the window library (HEIST_PRESENT off) runs headless only.
#ifndef HEIST_NO_PRESENT
#include "app/commands_present.h"
#include "platform/present/game_window.h"
#endif

namespace heist {

void setUpRunner(Game& game, ScriptRunner& runner, engine::GameWindow* window) {
  (void)game;
  (void)window;
  runner.setClicker(
      [](engine::GameObject& g, std::string& why) { return engine::pressButton(g, why); });
  addAdsCommands(runner);
  addKitsCommands(runner);
  addGuardsCommands(runner);
  addSafehouseCommands(runner);
  addLayoutCommands(runner);
#ifndef HEIST_NO_PRESENT
  // The window is null in a headless run, yet these commands are still registered.
  addPresentCommands(runner, window);
#ifdef __EMSCRIPTEN__
  // These commands take the window by reference, so they are added only when there is one.
  if (window) addWebBenchCommands(runner, *window);
#endif
#endif
  // A finger's tap on the middle of a control, where the screen shows it: whatever is drawn
  // over the control there (a dim, another panel) takes the tap instead, as a player finds.
  runner.addCommand("finger", "finger PATH", [](ScriptRunner& r, const std::vector<Token>& a) {
    // A malformed line gives badLine, while a well-formed one the scene can't satisfy gives
    // failed.
    if (a.size() != 1) return StepResult::badLine("expected: finger PATH");
    std::string error;
    engine::GameObject* g = r.resolvePath(a[0].text, error);
    if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
    auto* rect = g->getComponent<engine::RectTransform>();
    if (!rect || !g->activeInHierarchy())
      return StepResult::failed("expected " + a[0].text + " on screen, got: " +
                                (rect ? "it is hidden" : "no rectangle to tap"));
    constexpr int kFinger = 7;
    const engine::Vec2 at = rect->worldRect().center();
    engine::Input& in = r.world().input();
    // Down and up each get a frame of their own, so the game sees the finger held before it lifts.
    // At the default frame time the touch lasts 1/60 of a second. Both calls use the same finger
    // number and place, which makes them one tap.
    in.touchDown(kFinger, at);
    r.runFrames(1);
    in.touchUp(kFinger, at);
    r.runFrames(1);
    return StepResult::ok();
  });
  runner.addCommand("dump", "dump PATH", [](ScriptRunner& r, const std::vector<Token>& a) {
    if (a.size() != 1) return StepResult::badLine("expected: dump PATH");
    std::string error;
    engine::GameObject* g = r.resolvePath(a[0].text, error);
    if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
    // The dump goes to standard output, the same stream that the script's own report is given.
    std::cout << r.world().registry().dump(*g);
    return StepResult::ok();
  });
}

#ifndef HEIST_NO_PRESENT
bool windowAvailable() {
  return true;
}

// The callback is passed on to the window's loop; the one main gives counts drawn frames and
// answers false to end the run.
int runWindowedGame(Game& game, std::function<bool()> keepGoing) {
  return engine::runWindowed(game.world(),
                             engine::WindowOptions::fromSettings(game.world().settings()),
                             std::move(keepGoing));
}

int runWindowedScript(Game& game, ScriptRunner& runner, const std::string& script) {
  engine::GameWindow window;
  std::string error;
  // A window that can't open returns 2 before any command is registered or script line played.
  if (!window.open(game.world(), engine::WindowOptions::fromSettings(game.world().settings()),
                   error)) {
    std::cerr << "heist: " << error << "\n";
    return 2;
  }
  // The window lives in this function and the runner's commands get its address, so the script
  // must finish before returning.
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
  // Reuses the message and status of the plain game run.
  return runWindowedGame(game);
}
#endif

}  // namespace heist
