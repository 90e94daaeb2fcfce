// The emulator's command line, split into the words the options tests start the game with.
#include "emulator_command.h"

#include <gtest/gtest.h>

namespace {

TEST(EmulatorCommand, SplitsWordsAsAShellDoes) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"qemu-aarch64", {"qemu-aarch64"}},
      {"qemu-aarch64 -L /usr/aarch64-linux-gnu", {"qemu-aarch64", "-L", "/usr/aarch64-linux-gnu"}},
      {"  qemu-aarch64\t-L   /sysroot  ", {"qemu-aarch64", "-L", "/sysroot"}},
      // A library root with a blank in it, each way a shell would write it.
      {"qemu-aarch64 -L '/opt/arm 64'", {"qemu-aarch64", "-L", "/opt/arm 64"}},
      {"qemu-aarch64 -L \"/opt/arm 64\"", {"qemu-aarch64", "-L", "/opt/arm 64"}},
      {"qemu-aarch64 -L /opt/arm\\ 64", {"qemu-aarch64", "-L", "/opt/arm 64"}},
      // Quotes join with what touches them; empty quotes are an empty word.
      {"-L'/a b'/c", {"-L/a b/c"}},
      {"qemu '' -x", {"qemu", "", "-x"}},
      // Inside single quotes nothing is special; inside double quotes only \" \\ \$ \`.
      {"'a\\b \"c\"'", {"a\\b \"c\""}},
      {"\"a\\\"b\\\\c\\d $HOME\"", {"a\"b\\c\\d $HOME"}},
      // What the build writes: every word in single quotes, a quote in one as '\''.
      {"'qemu-aarch64' '-L' '/it'\\''s'", {"qemu-aarch64", "-L", "/it's"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"stale"};
    std::string error;
    ASSERT_TRUE(heist::test::splitCommandLine(c.line, words, error)) << c.line << ": " << error;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(EmulatorCommand, UnclosedQuotesAndATrailingBackslashAreRefused) {
  for (const char* line : {"qemu -L '/a b", "qemu \"-L", "qemu -L /a\\"}) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(heist::test::splitCommandLine(line, words, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
