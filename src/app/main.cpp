// heist: the game. Windowed by default; --headless --script FILE plays an automation script.
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/game.h"
#include "app/runner_setup.h"
#include "app/script_runner.h"
#include "app/type_catalog.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void onSignal(int) {
  gStop = 1;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"heist: a first-person stealth game"};
  heist::GameOptions o;
  bool helpSettings = false;
  long long seed = -1;
  int frames = -1;
  cli.add_flag("--headless", o.headless, "run without a window");
  cli.add_option("--script", o.script, "play an automation script")->check(CLI::ExistingFile);
  cli.add_option("--data-dir", o.dataDir, "the data folder (default: the per-user folder)");
  cli.add_option("--seed", seed, "seed of the random generator")->check(CLI::NonNegativeNumber);
  cli.add_option("--frame-time", o.frameTime,
                 "fixed frame time in seconds for scripts and headless runs")
      ->check(CLI::Range(0.0001, 1.0));
  cli.add_option("--scene", o.scene, "the scene to start in (default: the start-up scene)");
  cli.add_option("--set", o.sets, "override a setting: name=value")->take_all();
  cli.add_flag("--phone", o.phone, "emulate a phone: touches from the mouse, on-screen controls");
  cli.add_option("--frames", frames, "headless without a script: stop after N frames");
  cli.add_flag("--quiet", o.quiet, "do not echo the developer log");
  cli.add_flag("--help-settings", helpSettings, "list every setting with its default and exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }
  if (seed >= 0) o.seed = static_cast<std::uint64_t>(seed);

  if (helpSettings) {
    engine::Settings settings;
    heist::declareAllSettings(settings);
    std::cout << settings.helpText();
    return 0;
  }

  if (!o.headless && !heist::windowAvailable()) {
    std::cerr << "heist: this build has no window; run with --headless\n";
    return 2;
  }

  heist::Game game;
  std::string error;
  if (!game.init(o, error)) {
    std::cerr << "heist: " << error << "\n";
    return 2;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  if (!o.script.empty()) {
    heist::ScriptRunner runner(game.world(), game.dataDir(), o.frameTime);
    if (!o.headless) return heist::runWindowedScript(game, runner, o.script);
    heist::setUpRunner(game, runner);
    return runner.runFile(o.script, std::cout);
  }
  if (!o.headless) return heist::runWindowedGame(game, [] { return !gStop; });

  // Headless play: real-time frames until quit, a signal or the frame limit.
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; (frames < 0 || i < frames) && !gStop && !game.world().app().quitRequested();
       ++i) {
    game.world().step(o.frameTime);
    if (frames < 0) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(o.frameTime));
      std::this_thread::sleep_until(next);
    }
  }
  return 0;
}
