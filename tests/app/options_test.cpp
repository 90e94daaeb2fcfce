// The heist executable's options and signals, run as a player's shell would run it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fixture/heist_process.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_store.h"

namespace {

using heist::fixture::freshDir;
using heist::fixture::readAll;
using heist::fixture::startHeist;
using heist::fixture::storedValue;
using heist::fixture::waitFor;

}  // namespace

// Options that used to pass the check (nan), run for ever (-5), hang the first frame (a fixed
// step of 1e-10 s), fall back to the per-user folder ('') or answer with the largest double
// written out are refused at once, each message naming the option, the value and the range.
TEST(Options, BadValuesAreRefusedAtOnceInTheGamesWords) {
  struct Case {
    std::vector<std::string> args;
    const char* inOutput;
  };
  const Case cases[] = {
      {{"--frame-time", "nan"},
       "--frame-time: expected a number of seconds from 0.0001 to 1, got nan"},
      {{"--frame-time", "inf"},
       "--frame-time: expected a number of seconds from 0.0001 to 1, got inf"},
      {{"--frame-time", "0"}, "--frame-time: expected a number of seconds from 0.0001 to 1, got 0"},
      {{"--frames", "-5"},
       "--frames: expected a whole number of frames from 0 to 2147483647, got -5"},
      {{"--frames", "1e20"},
       "--frames: expected a whole number of frames from 0 to 2147483647, got 1e20"},
      {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got -1"},
      {{"--seed", "99999999999999999999"},
       "from 0 to 18446744073709551615, got 99999999999999999999"},
      {{"--data-dir", ""}, "--data-dir: expected a folder, got ''"},
      {{"--scene", ""}, "--scene: expected a scene name, got ''"},
      {{"--frame-log", ""}, "--frame-log: expected a file name, got ''"},
      {{"--script", "/no/such/script.heist"},
       "--script: no script file named /no/such/script.heist"},
      {{"--set", "fixed-step=1e-10"},
       "--set fixed-step=1e-10: expected a number from 0.001 to 0.1"},
      {{"--set", "show-fps=maybe"}, "--set show-fps=maybe: expected true or false"},
  };
  for (const Case& c : cases) {
    const auto dir = freshDir("bad");
    // The option under test comes last, so an earlier --data-dir cannot hide a refused one.
    std::vector<std::string> args = {"--headless", "--quiet",    "--scene",
                                     "Demo",       "--data-dir", (dir / "data").string()};
    if (c.args[0] != "--frames") args.insert(args.end(), {"--frames", "3"});
    args.insert(args.end(), c.args.begin(), c.args.end());
    const int status = waitFor(startHeist(args, dir / "out.txt"), 20);
    const std::string out = readAll(dir / "out.txt");
    EXPECT_EQ(status, 2) << c.args[0] << " " << c.args[1] << ": " << out;
    EXPECT_NE(out.find(c.inOutput), std::string::npos) << out;
    std::filesystem::remove_all(dir);
  }
}

// A scripted headless run ends on SIGTERM after the frame in progress, with that frame's
// writes in the store.
TEST(Options, TerminateEndsAScriptedRunWithItsWritesKept) {
  const auto dir = freshDir("term");
  std::ofstream(dir / "long.heist") << "scene Demo\npref set Written 7\nframes 1\n"
                                       "frames 100000000\n";
  const pid_t pid = startHeist({"--headless", "--quiet", "--script", (dir / "long.heist").string(),
                                "--data-dir", (dir / "data").string()},
                               dir / "out.txt");
  // Wait until the store holds the write (the script is then in its long frames).
  bool written = false;
  for (int i = 0; i < 1000 && !written; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    written = storedValue(dir / "data" / "prefs.sqlite3", "Written") == 7;
  }
  ASSERT_TRUE(written);
  ::kill(pid, SIGTERM);
  EXPECT_EQ(waitFor(pid, 20), 128 + SIGTERM) << readAll(dir / "out.txt");
  EXPECT_NE(readAll(dir / "out.txt").find("long.heist:4: stopped"), std::string::npos)
      << readAll(dir / "out.txt");
  engine::Log log;
  log.setEcho(false);
  engine::PrefsStore store;
  ASSERT_TRUE(store.open(dir / "data" / "prefs.sqlite3", log));
  EXPECT_EQ(store.getInt("Written"), 7);
  std::filesystem::remove_all(dir);
}

// A stop signal ends the run even inside a call that blocks: here the frame log is a FIFO that
// no one reads, so opening it waits for a reader that never comes.
TEST(Options, TerminateEndsARunBlockedInACall) {
  const auto dir = freshDir("blocked");
  ASSERT_EQ(::mkfifo((dir / "frames.fifo").c_str(), 0644), 0);
  const pid_t pid =
      startHeist({"--headless", "--quiet", "--scene", "Demo", "--frames", "3", "--frame-log",
                  (dir / "frames.fifo").string(), "--data-dir", (dir / "data").string()},
                 dir / "out.txt");
  // The game is past its start once the store exists; the open then blocks.
  for (int i = 0; i < 500 && !std::filesystem::exists(dir / "data" / "prefs.sqlite3"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(pid, SIGTERM);
  // At once: the grace time (5 s) that would end it anyway is not needed.
  EXPECT_EQ(waitFor(pid, 3), 128 + SIGTERM) << readAll(dir / "out.txt");
  std::filesystem::remove_all(dir);
}
