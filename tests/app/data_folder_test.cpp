// The data folder as the whole game meets it: every file it opens against what may stand in
// that file's place, and two games on one folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixture/heist_process.h"

namespace {

namespace fs = std::filesystem;
using heist::fixture::freshDir;
using heist::fixture::readAll;
using heist::fixture::startHeist;
using heist::fixture::storedValue;
using heist::fixture::waitFor;
using heist::fixture::waitForStored;

// Reads every data file there is and writes most: the store, the settings, both logs, the
// anonymous id and the remote cache at consent, the calendar and the saved game in the menu
// (the calendar claimed, Continue pressed), the furniture file in the safehouse. Then it plays on
// until stopped.
constexpr const char* kTouchEveryFile =
    "pref set PrivacyPolicySet 1\n"
    "ads fill app-open off\n"
    "scene Startup\n"
    "seconds 1.5\n"
    "scene MainMenu\n"
    "frames 2\n"
    "click CalendarCanvas/CalendarPanel/Day1\n"
    "click Menu/MenuCanvas/ContinueGameButton\n"
    "frames 2\n"
    "scene Safehouse\n"
    "seconds 3\n"
    "pref set Touched 1\n"
    "frames 100000000\n";

struct Kind {
  const char* name;
  // Makes the thing at `file`; returns why it cannot be made here (the kind is then skipped).
  std::function<std::string(const fs::path& file, const fs::path& outside)> make;
  const char* refusal;  // how a refusal names it
};

const Kind kKinds[] = {
    {"a FIFO",
     [](const fs::path& f, const fs::path&) {
       return ::mkfifo(f.c_str(), 0644) == 0 ? "" : "mkfifo failed";
     },
     "is not a file (a FIFO)"},
    {"a folder",
     [](const fs::path& f, const fs::path&) {
       fs::create_directories(f / "inside");
       return "";
     },
     "is not a file (a folder)"},
    {"a device",
     [](const fs::path& f, const fs::path&) -> std::string {
       struct stat null {};
       if (::stat("/dev/null", &null) != 0) return "no /dev/null";
       return ::mknod(f.c_str(), S_IFCHR | 0666, null.st_rdev) == 0 ? ""
                                                                    : "may not make device nodes";
     },
     "is not a file (a device)"},
    {"a dangling link",
     [](const fs::path& f, const fs::path&) {
       fs::create_symlink(f.parent_path() / "nothing-here", f);
       return "";
     },
     "is a link to nothing"},
    {"a link out of the folder",
     [](const fs::path& f, const fs::path& outside) {
       fs::create_symlink(outside / "target.txt", f);
       return "";
     },
     "is a link out of its folder"},
    {"a 1 GiB sparse file",
     [](const fs::path& f, const fs::path&) -> std::string {
       const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT, 0644);
       const bool ok = fd >= 0 && ::ftruncate(fd, off_t{1} << 30) == 0;
       if (fd >= 0) ::close(fd);
       return ok ? "" : "cannot make a sparse file";
     },
     "is larger than 1 MiB"},
    {"a file without permissions",
     [](const fs::path& f, const fs::path&) -> std::string {
       if (::geteuid() == 0) return "permissions do not stop root";
       std::ofstream(f) << "{}";
       fs::permissions(f, fs::perms::none);
       return "";
     },
     "Permission denied"},
};

// Every file the game opens in its data folder. The game cannot run without its settings or
// its lock, so those two refuse to start (with the file and the reason); every other file is
// refused, logged, and the game plays on.
struct DataFile {
  const char* name;
  bool stopsTheStart;
};
const DataFile kFiles[] = {
    {"settings.json", true},
    {"heist.lock", true},
    {"prefs.sqlite3", false},
    {"heist.log", false},
    {"analytics.log", false},
    {"anonymous_id", false},
    {"remote_config_cache.json", false},
    {"kit_calendar.json", false},
    {"kit_saved_game.json", false},
    {"saveFile.txt", false},
};

TEST(DataFolder, WhatIsNotAFileIsRefusedAtOnceWhereverItStandsAndAStopAlwaysEndsTheRun) {
  const fs::path root = freshDir("special");
  std::ofstream(root / "touch.heist") << kTouchEveryFile;
  for (const Kind& kind : kKinds) {
    for (const DataFile& file : kFiles) {
      const std::string label = std::string(file.name) + " as " + kind.name;
      SCOPED_TRACE(label);
      const fs::path data = root / "data", outside = root / "outside";
      fs::remove_all(data);
      fs::remove_all(outside);
      fs::create_directories(data);
      fs::create_directories(outside);
      std::ofstream(outside / "target.txt") << "outside";
      if (const std::string why = kind.make(data / file.name, outside); !why.empty()) {
        std::cout << "[ skipped  ] " << kind.name << ": " << why << "\n";
        break;
      }
      // A huge settings file or lock file is still a file: only the settings have a cap.
      const bool huge = std::string(kind.name) == "a 1 GiB sparse file";
      const bool stops = file.stopsTheStart && !(huge && std::string(file.name) == "heist.lock");
      const pid_t game = startHeist(
          {"--headless", "--script", (root / "touch.heist").string(), "--data-dir", data.string()},
          root / "out.txt");
      if (stops) {
        EXPECT_EQ(waitFor(game, 20), 2);
        const std::string out = readAll(root / "out.txt");
        EXPECT_NE(out.find(file.name), std::string::npos) << out;
        EXPECT_NE(out.find(kind.refusal), std::string::npos) << out;
      } else {
        EXPECT_TRUE(waitForStored(data / "prefs.sqlite3", "Touched", 1, game))
            << readAll(root / "out.txt");
        // The refusal is said, naming the file. The furniture file's reader says "is not a
        // file" in its own words, after the safehouse has loaded (the kind comes with its
        // writer's refusal, reported from its thread), and takes a link to nothing for no file,
        // which its first save refuses.
        const bool furniture = std::string(file.name) == "saveFile.txt";
        const bool seenAtSave = furniture && std::string(kind.name) == "a dangling link";
        if (!huge && !seenAtSave) {
          const std::string said =
              std::string(file.name) + " " + (furniture ? "is " : kind.refusal);
          EXPECT_TRUE(heist::fixture::waitForText(root / "out.txt", said, 20))
              << said << ":\n"
              << readAll(root / "out.txt");
        }
        ::kill(game, SIGTERM);
        EXPECT_EQ(waitFor(game, 20), 128 + SIGTERM) << readAll(root / "out.txt");
      }
      EXPECT_EQ(readAll(outside / "target.txt"), "outside") << "written through a link";
      int outsideEntries = 0;
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(outside)) ++outsideEntries;
      EXPECT_EQ(outsideEntries, 1) << "a file made outside the data folder";
    }
  }
  fs::remove_all(root);
}

// A second game on a data folder in use says so and leaves, naming the process that holds it;
// a game killed outright leaves no lock behind.
TEST(DataFolder, OneGameAtATimeOnAFolderAndAKillLeavesNoLock) {
  const fs::path root = freshDir("two");
  const fs::path data = root / "data";
  std::ofstream(root / "long.heist")
      << "scene Demo\npref set First 1\nframes 1\nframes 100000000\n";
  const pid_t first = startHeist({"--headless", "--quiet", "--script",
                                  (root / "long.heist").string(), "--data-dir", data.string()},
                                 root / "first.txt");
  ASSERT_TRUE(waitForStored(data / "prefs.sqlite3", "First", 1, first))
      << readAll(root / "first.txt");

  const std::vector<std::string> second = {"--headless", "--quiet", "--scene",    "Demo",
                                           "--frames",   "3",       "--data-dir", data.string()};
  EXPECT_EQ(waitFor(startHeist(second, root / "second.txt"), 20), 2);
  const std::string said = readAll(root / "second.txt");
  EXPECT_NE(said.find("another game is running on the data folder " + data.string()),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("(process " + std::to_string(first) + ")"), std::string::npos) << said;
  EXPECT_EQ(storedValue(data / "prefs.sqlite3", "First"), 1) << "the second game changed nothing";

  ::kill(first, SIGKILL);
  EXPECT_EQ(waitFor(first, 20), 128 + SIGKILL);
  EXPECT_EQ(waitFor(startHeist(second, root / "third.txt"), 20), 0) << readAll(root / "third.txt");
  fs::remove_all(root);
}

}  // namespace

// A data folder that cannot be written (a read-only card, another user's folder) is played from
// what it holds: the game starts on the progress stored there, says once that this run saves
// nothing, plays on with its changes in memory, and leaves every file as it was.
TEST(DataFolder, AFolderThatCannotBeWrittenIsPlayedFromWhatItHolds) {
  const fs::path root = freshDir("read_only");
  const fs::path data = root / "data";
  std::ofstream(root / "store.heist")
      << "pref set PrivacyPolicySet 1\npref set Coins 500\nframes 2\n";
  ASSERT_EQ(heist::fixture::runHeist({"--headless", "--quiet", "--script",
                                      (root / "store.heist").string(), "--data-dir", data.string()},
                                     root / "first.txt"),
            0)
      << readAll(root / "first.txt");
  std::ofstream(root / "play.heist") << "expect pref Coins 500\nscene MainMenu\nframes 30\n"
                                        "pref set Coins 600\nframes 2\nexpect pref Coins 600\n";
  const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  std::vector<std::pair<fs::path, std::string>> before;
  for (const auto& e : fs::directory_iterator(data)) {
    if (e.is_regular_file()) before.emplace_back(e.path(), readAll(e.path()));
    fs::permissions(e.path(), readable);
  }
  fs::permissions(data, readable | enterable);
  const int status = waitFor(startHeist({"--headless", "--script", (root / "play.heist").string(),
                                         "--data-dir", data.string()},
                                        root / "out.txt", true),
                             60);
  fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
  const std::string out = readAll(root / "out.txt");
  if (status == 126)
    GTEST_SKIP() << "this root cannot run a game without its rights (or nobody cannot reach it)";
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("cannot be written: this run is played from what it holds"), std::string::npos)
      << out;
  for (const auto& [file, bytes] : before) EXPECT_EQ(readAll(file), bytes) << file;
  EXPECT_EQ(storedValue(data / "prefs.sqlite3", "Coins"), 500);
}
