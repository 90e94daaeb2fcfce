#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

using namespace enginetest;

// A game killed in the middle of its frames keeps every store write of every frame that
// ended: the world commits at each frame's end.
TEST(StoreThroughFrames, KillKeepsEveryFinishedFrame) {
  auto dir = std::filesystem::temp_directory_path() / ("heist_kill_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto file = dir / "prefs.sqlite3";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    TestWorld t;
    t.w().prefs().open(file, t.w().log());
    for (int frame = 1;; ++frame) {
      for (int k = 0; k < 20; ++k) t.w().prefs().setInt("k" + std::to_string(k), frame);
      t.w().prefs().setInt("frame", frame);
      t.w().step(1.0 / 60.0);
      // Half of the next frame's writes are pending when the parent may strike.
      t.w().prefs().setInt("k0", -frame);
      if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(3);
    }
  }
  close(fds[1]);
  int last = 0;
  for (int i = 0; i < 25; ++i) ASSERT_EQ(read(fds[0], &last, sizeof last), (ssize_t)sizeof last);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);

  TestWorld t;
  ASSERT_TRUE(t.w().prefs().open(file, t.w().log()));
  int frame = t.w().prefs().getInt("frame");
  EXPECT_GE(frame, last);  // every frame the child reported as ended is there
  for (int k = 0; k < 20; ++k) EXPECT_EQ(t.w().prefs().getInt("k" + std::to_string(k)), frame) << k;
  std::filesystem::remove_all(dir);
}
