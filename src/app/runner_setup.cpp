#include "app/runner_setup.h"

#include <iostream>

#if __has_include("platform/ui/ui_automation.h")
#include "platform/ui/ui_automation.h"
#define HEIST_HAS_UI 1
#endif

namespace heist {

void setUpRunner(Game& game, ScriptRunner& runner) {
  (void)game;
#ifdef HEIST_HAS_UI
  runner.setClicker([](engine::GameObject& g, std::string& why) { return engine::pressButton(g, why); });
#endif
  (void)runner;
}

bool windowAvailable() { return false; }

int runWindowedGame(Game& game) {
  (void)game;
  std::cerr << "heist: this build has no window; run with --headless\n";
  return 2;
}

}  // namespace heist
