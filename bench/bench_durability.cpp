// Durability: the game is killed with SIGKILL at random moments, many times; after each kill
// the store must hold every write of every frame that had ended. Prints its figures (a CLI,
// not a Google Benchmark: the figure is a count of losses, which must be 0).
//   bench_durability [RUNS]   (default 200)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_store.h"

namespace {

constexpr int kKeysPerFrame = 8;

std::string key(int frame, int k) {
  return "f" + std::to_string(frame % 500) + "k" + std::to_string(k);
}

// The child: the real game, headless, writing kKeysPerFrame keys a frame (the frame number
// in each) and telling the parent, through the pipe, each frame that has ended.
[[noreturn]] void playUntilKilled(const std::filesystem::path& data, int firstFrame, int out) {
  heist::Game game;
  heist::GameOptions o;
  o.headless = true;
  o.quiet = true;
  o.dataDir = data.string();
  o.scene = "Demo";
  std::string error;
  if (!game.init(o, error)) {
    std::fprintf(stderr, "bench_durability: %s\n", error.c_str());
    _exit(2);
  }
  engine::World& w = game.world();
  for (int frame = firstFrame;; ++frame) {
    for (int k = 0; k < kKeysPerFrame; ++k) w.prefs().setInt(key(frame, k), frame);
    w.prefs().setInt("last-frame", frame);
    w.step(1.0 / 60);  // the store commits at the end of the frame
    if (write(out, &frame, sizeof frame) != sizeof frame) _exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const auto data = std::filesystem::temp_directory_path() /
                    ("heist-bench-durability-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::mt19937 random(12345);
  long long framesChecked = 0, writesChecked = 0, lost = 0, unopened = 0;
  std::vector<int> framesPerRun;
  int nextFirst = 1;
  const auto started = std::chrono::steady_clock::now();
  for (int run = 0; run < runs; ++run) {
    int fds[2];
    if (pipe(fds) != 0) return 2;
    const int firstFrame = nextFirst;
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      playUntilKilled(data, firstFrame, fds[1]);
    }
    close(fds[1]);
    // Kill at a random moment after the first frame ended: 0-40 ms later.
    int ended = firstFrame - 1;
    if (read(fds[0], &ended, sizeof ended) != static_cast<ssize_t>(sizeof ended)) {
      std::fprintf(stderr, "bench_durability: the game did not run a frame\n");
      return 2;
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 40000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &ended, sizeof ended) == static_cast<ssize_t>(sizeof ended)) {
    }
    close(fds[0]);

    engine::Log log;
    log.setEcho(false);
    engine::PrefsStore store;
    if (!store.open(data / "prefs.sqlite3", log) || log.contains("store:")) {
      ++unopened;
      continue;
    }
    // Every ended frame of this run whose keys no later frame of the run overwrote.
    const int last = store.getInt("last-frame");
    if (last < ended) ++lost;  // the last ended frame's own write is gone
    for (int frame = std::max(firstFrame, ended - 499); frame <= ended; ++frame) {
      ++framesChecked;
      for (int k = 0; k < kKeysPerFrame; ++k) {
        ++writesChecked;
        if (store.getInt(key(frame, k), -1) < frame) ++lost;
      }
    }
    framesPerRun.push_back(ended - firstFrame + 1);
    nextFirst = std::max(last, ended) + 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::sort(framesPerRun.begin(), framesPerRun.end());
  const int median = framesPerRun.empty() ? 0 : framesPerRun[framesPerRun.size() / 2];
  std::printf(
      "durability: %d SIGKILLs at random moments, %lld ended frames checked (%lld "
      "writes), median %d frames a run, %.1f s\n",
      runs, framesChecked, writesChecked, median, seconds);
  std::printf("durability: lost writes %lld, stores that did not open cleanly %lld\n", lost,
              unopened);
  std::filesystem::remove_all(data);
  return lost == 0 && unopened == 0 ? 0 : 1;
}
