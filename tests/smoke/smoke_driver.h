// What every windowed test driver does: keep the graphics libraries mapped for the leak
// checker, start the game in a data folder, open a window without vsync, and play a script
// in it with the driver's own picture checks added to the runner; HEIST_SMOKE_SETS names
// settings to play it with (a phone's shape and emulation).
#pragma once

#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/runner_setup.h"
#include "app/script_runner.h"
#include "platform/present/game_window.h"

namespace heist::smoke {

// SDL unloads the GL and X libraries when a window closes; kept mapped, the leak checker can
// still name them, so the suppressions for their leaks at exit apply (ours are never
// suppressed).
inline void keepGraphicsLibrariesMapped() {
  for (const char* lib :
       {"libGL.so.1", "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libX11.so.6", "libX11-xcb.so.1",
        "libXext.so.6", "libXcursor.so.1", "libXinerama.so.1", "libXi.so.6", "libXrandr.so.2",
        "libXss.so.1", "libXxf86vm.so.1", "libxkbcommon.so.0", "libxcb.so.1"})
    dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
}

// `name SCRIPT DATA_DIR`: returns the runner's exit status, or 2 when the game or the window
// cannot start. An empty `scene` starts in the start-up scene.
inline int runDriver(int argc, char** argv, const std::string& name, const std::string& scene,
                     const std::function<void(ScriptRunner&)>& addChecks) {
  if (argc != 3) {
    std::cerr << "usage: " << name << " SCRIPT DATA_DIR\n";
    return 2;
  }
  keepGraphicsLibrariesMapped();
  Game game;
  GameOptions options;
  options.dataDir = argv[2];
  options.scene = scene;
  options.quiet = true;
  // HEIST_SMOKE_SETS="phone=true window-width=2400 window-height=1080" plays the same script
  // as a phone at that size (the phone-size runs of the smoke tests).
  if (const char* sets = std::getenv("HEIST_SMOKE_SETS")) {
    std::istringstream words(sets);
    for (std::string w; words >> w;) options.sets.push_back(w);
  }
  std::string error;
  if (!game.init(options, error)) {
    std::cerr << name << ": " << error << "\n";
    return 2;
  }
  engine::WindowOptions wo = engine::WindowOptions::fromSettings(game.world().settings());
  wo.vsync = false;
  engine::GameWindow window;
  if (!window.open(game.world(), wo, error)) {
    std::cerr << name << ": " << error << "\n";
    return 2;
  }
  ScriptRunner runner(game.world(), game.dataDir(), options.frameTime);
  setUpRunner(game, runner, &window);
  addChecks(runner);
  return runner.runFile(argv[1], std::cout);
}

}  // namespace heist::smoke
