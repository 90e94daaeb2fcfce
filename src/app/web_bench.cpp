/*
 * Adds a runner command that plays a chase at a fixed step and reports the median and 99th
 * percentile frame time. The command loads the mission, starts the job, warms up and then
 * measures; a failed load or a chase that does not begin or stay live ends it with a message. One
 * frame function drives all stages, but only the times of the last are kept. Outside the browser
 * the function that adds the command is empty.
 */
#include "app/web_bench.h"

#ifdef __EMSCRIPTEN__
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/script_runner.h"
#include "bench_career_chase.h"
#include "platform/present/game_window.h"
#include "platform/present/web_page.h"
#include "platform/ui/button.h"

namespace heist {

namespace {

using Clock = std::chrono::steady_clock;

// One frame as the desktop benchmark times it: events, the step, the drawing and the GPU
// finished; the page's turn after it is not part of the frame.
double frame(engine::World& w, engine::GameWindow& window) {
  const auto t0 = Clock::now();
  window.pumpEvents();
  w.step(1.0 / 60.0);
  window.draw();
  // Finish comes before the clock is read, so that the GPU's work counts and not just the issuing
  // of draw calls.
  window.gl().Finish();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  engine::web::frameEnded();
  engine::web::waitNextFrame();
  return ms;
}

}  // namespace

void addWebBenchCommands(ScriptRunner& runner, engine::GameWindow& window) {
  runner.addCommand(
      "bench-chase", "bench-chase FRAMES",
      [&window](ScriptRunner& r, const std::vector<Token>& a) -> StepResult {
        int frames = 0;
        // The size is tested first, so a[0] is read only when it exists; atoi gives 0 for text
        // such as "abc", which the lower bound then rejects.
        if (a.size() != 1 || (frames = std::atoi(a[0].text.c_str())) < 10)
          return StepResult::badLine("usage: bench-chase FRAMES (at least 10)");
        engine::World& w = r.world();
        w.prefs().setInt("Mission", 16);
        std::string error;
        if (!w.loadSceneNow("CareerMode", &error))
          return StepResult::failed("mission 16 to load, got: " + error);
        // As the desktop's benchmark: the job read and started, then ten seconds of a chase.
        for (int i = 0; i < 90; ++i) {
          bench::Chase::closeAds(w);
          frame(w, window);
        }
        if (engine::GameObject* go = w.find("Panels/ObjectivePanel/StartJob"))
          if (auto* start = go->getComponent<engine::Button>()) start->Press();
        bench::Chase chase(w);
        if (!chase.begin()) return StepResult::failed("a player in mission 16, got none");
        std::string why;
        // At 1/60 s a step, 600 frames make the ten seconds; their times are dropped.
        for (int i = 0; i < 600; ++i) {
          chase.keepAway();
          frame(w, window);
          if (!chase.live(why)) return StepResult::failed("a live chase, got: " + why);
        }
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i) {
          chase.keepAway();
          ms.push_back(frame(w, window));
          if (!chase.live(why)) return StepResult::failed("a live measured frame, got: " + why);
        }
        std::sort(ms.begin(), ms.end());
        // The sorted times are indexed directly: for 200 frames the median is element 100 and the
        // p99 element 198; for 10 they are elements 5 and 9, the latter the slowest frame.
        std::cout << fmt::format(
            "bench-chase: {} live frames of mission 16 at {}x{}: median {:.2f} ms, p99 {:.2f} "
            "ms, {} guards\n",
            frames, window.width(), window.height(), ms[ms.size() / 2],
            ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], chase.guards());
        return StepResult::ok();
      });
}

}  // namespace heist
#else
namespace heist {
void addWebBenchCommands(ScriptRunner&, engine::GameWindow&) {}
}  // namespace heist
#endif
