/*
 * Exercises the application object: which addresses it agrees to open, how it hands one to an
 * external program, where it keeps its data, and its platform and quit state. Refusals are read
 * back through the log that the fixture shares with it.
 */
#include "platform/engine/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine_services/temp_dir.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
 public:
  ApplicationTest() { log.setEcho(false); }
  // Declared before app because app is constructed from it and members are built in declaration
  // order.
  Log log;
  Application app{log};
};

TEST_F(ApplicationTest, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    std::string url;
    bool accepted;
  };
  // The accepted rows show that the scheme may be upper case and the rest may be non-ASCII. The
  // NUL row gives its length, 8 for the scheme part plus 3, since a plain literal would end at the
  // NUL and look like a valid address.
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/games?id=12&from=heist#top", true},
      {"HTTPS://example.com", true},
      {"https://例え.jp/パス", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://x y", false},
      {"http://a\nb", false},
      {"https://a\tb", false},
      {std::string("https://a\0b", 11), false},
      {"https://a\x7f", false},
      {"", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"httpx://example.com", false},
      {" https://example.com", false},
      {"--help https://example.com", false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // Cleared per case, so the single line expected after a refusal belongs to this address.
    log.clear();
    EXPECT_EQ(app.openURL(c.url), c.accepted) << c.url;
    if (c.accepted) {
      expected.push_back(c.url);
      EXPECT_TRUE(log.lines().empty());
    } else {
      ASSERT_EQ(log.lines().size(), 1u) << c.url;
      EXPECT_NE(log.lines()[0].find("app: refused"), std::string::npos);
      EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << "the log line stays one line";
    }
  }
  // Accepted addresses are kept unchanged and in order; refused ones leave no entry.
  EXPECT_EQ(app.openedUrls(), expected);
}

TEST_F(ApplicationTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  fixture::TempDir dir;
  const auto opener = dir / "opener";
  const auto out = dir / "argv";
  // The script writes its argument count and then its arguments, a bar after each. It writes to a
  // temporary name and renames it, so once the file exists its content is complete.
  fixture::writeFile(opener, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + out.string() +
                                 ".tmp'\nmv '" + out.string() + ".tmp' '" + out.string() + "'\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // If a shell expanded this, the touch commands would create files in the working directory.
  // ${IFS} stands in for a space, because an address with a real space is refused before any
  // launch.
  const std::string url = "https://example.com/?a=1&b=$(touch${IFS}pwned);touch${IFS}pwned2|`id`";
  app.setOpener(opener.string());
  app.setLaunchExternal(true);
  ASSERT_TRUE(app.openURL(url));
  // The opener runs as a separate process, so its output is awaited, for up to 500 times 10 ms, or
  // about five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(fixture::readFile(out), "1|" + url + "|");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST_F(ApplicationTest, DataFolder) {
  fixture::TempDir dir;
  EXPECT_TRUE(app.setDataPath(dir / "a" / "b"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
  EXPECT_EQ(app.dataPath(), dir / "a" / "b");
  fixture::writeFile(dir / "file", "");
  EXPECT_FALSE(app.setDataPath(dir / "file"));
  EXPECT_TRUE(log.contains("app: could not create the data folder"));

  const char* oldXdg = getenv("XDG_DATA_HOME");
  // Copied into a string because the setenv calls below may invalidate the pointer getenv
  // returned.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(Application::defaultDataPath(), "/xdg/data/heist");
  setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as the XDG rules say
  setenv("HOME", getenv("HOME") ? getenv("HOME") : "/home/x", 1);
  EXPECT_EQ(Application::defaultDataPath(),
            std::filesystem::path(getenv("HOME")) / ".local" / "share" / "heist");
  // The environment belongs to the whole process, so later tests would otherwise see the changed
  // value.
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

TEST_F(ApplicationTest, PlatformAndQuit) {
  EXPECT_FALSE(app.isMobile());
  app.setPlatform(Application::Platform::Phone);
  EXPECT_TRUE(app.isMobile());
  EXPECT_FALSE(app.quitRequested());
  app.quit();
  EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace engine
