/*
 * Checks the log's in-memory lines, its once-per-cause filter, its size limit and its file output.
 * Each test turns echo off and then reads the stored lines or the file back.
 */
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine_services/temp_dir.h"

namespace engine {
namespace {

TEST(Log, LinesCarryTheirPrefix) {
  Log log;
  log.setEcho(false);
  log.info("level", "loaded Mission1");
  log.warn("store", "disk full");
  log.error("app", "no opener");
  log.dev("Player entered the vault");
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[0], "level: loaded Mission1");
  // Warnings and errors are searched for their text, which leaves room for a level marker around
  // it; info and dev lines are compared whole.
  EXPECT_NE(log.lines()[1].find("store: disk full"), std::string::npos);
  EXPECT_NE(log.lines()[2].find("app: no opener"), std::string::npos);
  EXPECT_EQ(log.lines()[3], "Player entered the vault");
  EXPECT_TRUE(log.contains("entered the"));
  EXPECT_FALSE(log.contains("exited"));
  log.clear();
  EXPECT_TRUE(log.lines().empty());
}

TEST(Log, OnceLogsOncePerCauseUntilForgotten) {
  Log log;
  log.setEcho(false);
  int logged = 0;
  // 200 calls with two distinct keys give two lines. The first argument is the key that decides,
  // and the return value tells whether a line was written.
  for (int frame = 0; frame < 100; ++frame) {
    logged += log.once("missing:Guard", "level", "no object named Guard") ? 1 : 0;
    logged += log.once("missing:Exit", "level", "no object named Exit") ? 1 : 0;
  }
  EXPECT_EQ(logged, 2);
  EXPECT_EQ(log.lines().size(), 2u);
  // Forgetting one key lets that cause be logged again and leaves the other one silenced.
  log.forget("missing:Guard");
  EXPECT_TRUE(log.once("missing:Guard", "level", "no object named Guard"));
  EXPECT_FALSE(log.once("missing:Exit", "level", "no object named Exit"));
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(Log, KeepsOnlyTheLastLines) {
  Log log;
  log.setEcho(false);
  for (std::size_t i = 0; i < Log::kMaxLines + 10; ++i) log.dev("line " + std::to_string(i));
  ASSERT_EQ(log.lines().size(), Log::kMaxLines);
  EXPECT_EQ(log.lines().front(), "line 10");
  EXPECT_EQ(log.lines().back(), "line " + std::to_string(Log::kMaxLines + 9));
}

TEST(Log, FileGetsEveryLineAtOnce) {
  fixture::TempDir dir;
  Log log;
  log.setEcho(false);
  // Text from before must survive, so setFile has to append and not truncate.
  fixture::writeFile(dir / "heist.log", "earlier run\n");
  ASSERT_TRUE(log.setFile(dir / "heist.log"));
  log.info("app", "started");
  // Flushed per line: readable while the log is still open.
  EXPECT_EQ(fixture::readFile(dir / "heist.log"), "earlier run\napp: started\n");
  // A failed switch also ends output to the previous file: the next line must not show up there.
  EXPECT_FALSE(log.setFile(dir / "no-such-folder" / "heist.log"));
  log.info("app", "not in any file");
  EXPECT_EQ(fixture::readFile(dir / "heist.log"), "earlier run\napp: started\n");
}

}  // namespace
}  // namespace engine
