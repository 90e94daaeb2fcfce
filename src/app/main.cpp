// heist: the game. Windowed by default; --headless --script FILE plays an automation script.
#include <signal.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <thread>

#include "app/frame_log.h"
#include "app/game.h"
#include "app/option_checks.h"
#include "app/runner_setup.h"
#include "app/script_runner.h"
#include "app/type_catalog.h"
#include "app/web_bridge.h"

namespace {
volatile std::sig_atomic_t gStop = 0;  // the signal that asked the game to stop, or 0

// How long the frame in progress may take to end after a stop signal.
constexpr unsigned kStopGraceSeconds = 5;

// The first SIGINT or SIGTERM ends the run after the frame in progress, so that frame's writes
// are kept. A second one, or a frame that has not ended within the grace time (a call that
// blocks), ends it at once: a signal always ends the run.
void onSignal(int signal) {
  if (gStop) ::_exit(128 + gStop);
  gStop = signal;
  ::alarm(kStopGraceSeconds);
}
void onStopOverdue(int) {
  ::_exit(128 + gStop);
}

void installStopHandlers() {
  struct sigaction stop {};
  stop.sa_handler = onSignal;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = 0;  // no SA_RESTART: a call blocked when the signal comes returns
  ::sigaction(SIGINT, &stop, nullptr);
  ::sigaction(SIGTERM, &stop, nullptr);
  struct sigaction overdue {};
  overdue.sa_handler = onStopOverdue;
  sigemptyset(&overdue.sa_mask);
  ::sigaction(SIGALRM, &overdue, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  CLI::App cli{"heist: a first-person stealth game"};
  heist::GameOptions o;
  bool helpSettings = false;
  std::string seed;
  int frames = -1;
  cli.add_flag("--headless", o.headless, "run without a window");
  cli.add_option("--script", o.script, "play an automation script")->check(heist::checkScriptFile);
  cli.add_option("--data-dir", o.dataDir, "the data folder (default: the per-user folder)")
      ->check([](const std::string& t) { return heist::checkNotEmpty(t, "a folder"); });
  cli.add_option("--seed", seed, "seed of the random generator")->check(heist::checkSeed);
  cli.add_option("--frame-time", o.frameTime,
                 "fixed frame time in seconds for scripts and headless runs")
      ->check(heist::checkFrameTime);
  cli.add_option("--scene", o.scene, "the scene to start in (default: the start-up scene)")
      ->check([](const std::string& t) { return heist::checkNotEmpty(t, "a scene name"); });
  cli.add_option("--set", o.sets, "override a setting: name=value")->take_all();
  cli.add_flag("--phone", o.phone, "emulate a phone: touches from the mouse, on-screen controls");
  std::string frameLogFile;
  cli.add_option("--frame-log", frameLogFile,
                 "write a line per frame to FILE: ms since start, the frame's ms, the scene")
      ->check([](const std::string& t) { return heist::checkNotEmpty(t, "a file name"); });
  cli.add_option("--frames", frames, "without a script: stop after N frames")
      ->check(heist::checkFrameCount);
  cli.add_flag("--quiet", o.quiet, "do not echo the developer log");
  cli.add_flag("--help-settings", helpSettings, "list every setting with its default and exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }
  if (!seed.empty()) o.seed = heist::parseSeed(seed);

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
  installStopHandlers();
  heist::attachWebBridge(game);

  heist::FrameLog frameLog(started);
  if (!frameLogFile.empty() && !frameLog.open(frameLogFile)) {
    // A stop signal also ends an open that blocks (a FIFO no one reads).
    if (gStop) return 128 + gStop;
    std::cerr << "heist: --frame-log " << frameLogFile << ": cannot be written\n";
    return 2;
  }
  if (!o.script.empty()) {
    heist::ScriptRunner runner(game.world(), game.dataDir(), o.frameTime);
    if (frameLog.isOpen())
      runner.setFrameEnded([&] { frameLog.frameEnded(game.world().activeSceneName()); });
    // A signal ends the run after the frame in progress, so that frame's writes are kept.
    runner.setStopRequest([] { return gStop != 0; });
    int status = 0;
    if (!o.headless) {
      status = heist::runWindowedScript(game, runner, o.script);
    } else {
      heist::setUpRunner(game, runner);
      status = runner.runFile(o.script, std::cout);
    }
    heist::reportWebExit(status);
    return gStop ? 128 + gStop : status;
  }
  if (!o.headless) {
    int drawn = 0;
    const int status = heist::runWindowedGame(game, [&] {
      frameLog.frameEnded(game.world().activeSceneName());
      return !gStop && (frames < 0 || ++drawn < frames);
    });
    return gStop ? 128 + gStop : status;
  }

  // Headless play: real-time frames until quit, a signal or the frame limit.
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; (frames < 0 || i < frames) && !gStop && !game.world().app().quitRequested();
       ++i) {
    game.world().step(o.frameTime);
    frameLog.frameEnded(game.world().activeSceneName());
    if (frames < 0) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(o.frameTime));
      std::this_thread::sleep_until(next);
    }
  }
  return gStop ? 128 + gStop : 0;
}
