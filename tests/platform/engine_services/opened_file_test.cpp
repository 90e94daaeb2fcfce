// Every way the game opens a data file, against what may stand in the file's place: each is
// refused at once (never a call that blocks), and nothing outside the data folder is written.
#include "platform/engine/opened_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "fixture/child_process.h"
#include "platform/engine/whole_file.h"
#include "platform/engine_services/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What a kind of special file is made from; an empty answer is "made", any other text the
// reason it cannot be made here (the case is then skipped).
using Maker = std::function<std::string(const fs::path& file, const fs::path& outside)>;

struct Kind {
  const char* name;
  Maker make;
  const char* refusal;  // in every refusal's reason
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
       return ::mknod(f.c_str(), S_IFCHR | 0666, null.st_rdev) == 0
                  ? ""
                  : "this process may not make device nodes";
     },
     "is not a file (a device)"},
    {"a link to an endless device",
     [](const fs::path& f, const fs::path&) {
       fs::create_symlink("/dev/zero", f);
       return "";
     },
     "is a link out of its folder"},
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
};

struct Outcome {
  bool blocked = false;
  bool refused = false;
  std::string reason;
};

// Runs `op` in a child process, so a call that blocks is seen (and ended) rather than hanging
// the test. The child reports "refused" with its reason or "done".
Outcome runWithDeadline(const std::function<bool(std::string&)>& op) {
  const heist::fixture::ChildOutcome child = heist::fixture::runInChild(
      [&] {
        std::string error;
        return op(error) ? std::string("done") : "refused:" + error;
      },
      3);
  Outcome out;
  out.blocked = child.blocked;
  out.refused = child.report.rfind("refused:", 0) == 0;
  if (out.refused) out.reason = child.report.substr(8);
  return out;
}

struct Operation {
  const char* name;
  std::function<bool(const fs::path&, std::string&)> run;
};

const Operation kOperations[] = {
    {"read whole",
     [](const fs::path& f, std::string& e) {
       std::string bytes;
       return readFileWhole(f, bytes, e, 1u << 20);
     }},
    {"append",
     [](const fs::path& f, std::string& e) {
       OpenedFile out = openToAppend(f, e);
       return out.isOpen() && out.writeAll("line\n");
     }},
    {"update in place",
     [](const fs::path& f, std::string& e) { return openToUpdate(f, e).isOpen(); }},
    {"check before another library opens it",
     [](const fs::path& f, std::string& e) { return checkOpenable(f, e); }},
    {"replace whole",
     [](const fs::path& f, std::string& e) { return writeFileWhole(f, "new", e); }},
};

TEST(OpenedFile, WhatIsNotAFileIsRefusedAtOnceAndNothingOutsideIsWritten) {
  for (const Kind& kind : kKinds) {
    for (const Operation& op : kOperations) {
      SCOPED_TRACE(std::string(kind.name) + ", " + op.name);
      fixture::TempDir data, outside;
      fixture::writeFile(outside / "target.txt", "outside");
      const fs::path file = data / "data.json";
      if (const std::string why = kind.make(file, outside.path()); !why.empty()) {
        std::cout << "[ skipped  ] " << kind.name << ": " << why << "\n";
        break;
      }
      const Outcome got = runWithDeadline([&](std::string& e) { return op.run(file, e); });
      EXPECT_FALSE(got.blocked) << "the call blocked";
      EXPECT_TRUE(got.refused);
      EXPECT_NE(got.reason.find(kind.refusal), std::string::npos) << got.reason;
      EXPECT_NE(got.reason.find("data.json"), std::string::npos) << "names the file";
      EXPECT_EQ(fixture::readFile(outside / "target.txt"), "outside");
      int outsideEntries = 0;
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(outside.path()))
        ++outsideEntries;
      EXPECT_EQ(outsideEntries, 1);
      EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << "what stood there stays";
    }
  }
}

// A regular file far larger than its reader's cap (sparse, so it costs no disk) is refused
// before a byte is read; writers still replace or extend it, as it is a file.
TEST(OpenedFile, AHugeFileIsRefusedByItsReaderOnly) {
  fixture::TempDir data;
  const fs::path file = data / "settings.json";
  {
    OpenedFile f(::open(file.c_str(), O_WRONLY | O_CREAT, 0644));
    ASSERT_TRUE(f.isOpen());
    ASSERT_EQ(::ftruncate(f.fd(), std::int64_t{1} << 30), 0);
  }
  std::string bytes, error;
  EXPECT_FALSE(readFileWhole(file, bytes, error, kSettingsFileMaxBytes));
  EXPECT_NE(error.find("settings.json is larger than 1 MiB"), std::string::npos) << error;
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(openToAppend(file, error).isOpen()) << error;
  EXPECT_TRUE(writeFileWhole(file, "{}", error)) << error;
  ASSERT_TRUE(readFileWhole(file, bytes, error, kSettingsFileMaxBytes)) << error;
  EXPECT_EQ(bytes, "{}");
}

// Root reads any file, so as root the reads are made by a child that has given its rights up
// (the unprivileged "nobody"); the test is skipped where it cannot.
TEST(OpenedFile, AFileWithoutPermissionsIsRefusedAtOnce) {
  fixture::TempDir data;
  fs::permissions(data.path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path file = data / "anonymous_id";
  fixture::writeFile(file, "x");
  fs::permissions(file, fs::perms::none);
  const bool root = ::geteuid() == 0;
  bool couldDrop = true;
  for (const Operation& op : kOperations) {
    SCOPED_TRACE(op.name);
    const Outcome got = runWithDeadline([&](std::string& e) {
      if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        e = "cannot drop root";
        return false;
      }
      return op.run(file, e);
    });
    if (got.reason == "cannot drop root") {
      couldDrop = false;
      break;
    }
    EXPECT_FALSE(got.blocked);
    // A check of the path alone finds a file there: only opening it is refused.
    if (std::string(op.name) == "check before another library opens it") continue;
    EXPECT_TRUE(got.refused);
    EXPECT_NE(got.reason.find("Permission denied"), std::string::npos) << got.reason;
  }
  if (!couldDrop) GTEST_SKIP() << "permissions do not stop root, and this root cannot drop them";
  EXPECT_EQ(fixture::readFile(file), "x") << "the file is kept as it was";
}

// A link that stays inside its folder is followed; the replace puts a file in the link's place
// and leaves the link's target as it was.
TEST(OpenedFile, ALinkInsideTheFolderIsFollowedAndReplacedNotWrittenThrough) {
  fixture::TempDir data;
  fixture::writeFile(data / "real.json", "real");
  fs::create_symlink(data / "real.json", data / "link.json");
  std::string bytes, error;
  ASSERT_TRUE(readFileWhole(data / "link.json", bytes, error, 64)) << error;
  EXPECT_EQ(bytes, "real");
  ASSERT_TRUE(writeFileWhole(data / "link.json", "new", error)) << error;
  EXPECT_FALSE(fs::is_symlink(data / "link.json"));
  EXPECT_EQ(fixture::readFile(data / "link.json"), "new");
  EXPECT_EQ(fixture::readFile(data / "real.json"), "real");
}

// Side files have a name of their own: one planted under the old fixed name (a link out of
// the folder) is never opened, and every write leaves no side file behind.
TEST(OpenedFile, SideFilesAreFreshAndUnique) {
  fixture::TempDir data, outside;
  fixture::writeFile(outside / "target.txt", "outside");
  fs::create_symlink(outside / "target.txt", data / "saveFile.txt.tmp");
  std::string error;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(writeFileWhole(data / "saveFile.txt", "bytes", error));
  EXPECT_EQ(fixture::readFile(outside / "target.txt"), "outside");
  EXPECT_EQ(fixture::readFile(data / "saveFile.txt"), "bytes");
  EXPECT_FALSE(fs::is_symlink(data / "saveFile.txt"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(data.path())) ++entries;
  EXPECT_EQ(entries, 2) << "the file and the planted link, no side file";

  fs::path a, b;
  OpenedFile first = createSideFile(data / "x", 0600, a, error);
  OpenedFile second = createSideFile(data / "x", 0600, b, error);
  ASSERT_TRUE(first.isOpen() && second.isOpen()) << error;
  EXPECT_NE(a, b);
}

// What an interrupted write leaves (its side file, or a link planted under such a name) is
// removed once nothing writes; every other file stays, and no link is followed.
TEST(OpenedFile, SideFilesLeftByAnInterruptedWriteAreRemoved) {
  fixture::TempDir data, outside;
  fixture::writeFile(outside / "target.txt", "outside");
  fs::path left;
  std::string error;
  ASSERT_TRUE(createSideFile(data / "saveFile.txt", 0644, left, error).isOpen()) << error;
  fs::create_symlink(outside / "target.txt", data / "kit_calendar.json.0badcafe.tmp");
  for (const char* kept :
       {"saveFile.txt", "notes.tmp", "x.3f9a61c2.tmp.bak", "x.3F9A61C2.tmp", "x.3f9a61.tmp"})
    fixture::writeFile(data / kept, "kept");
  EXPECT_EQ(removeLeftSideFiles(data.path()), 2);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_FALSE(fs::exists(fs::symlink_status(data / "kit_calendar.json.0badcafe.tmp")));
  for (const char* kept :
       {"saveFile.txt", "notes.tmp", "x.3f9a61c2.tmp.bak", "x.3F9A61C2.tmp", "x.3f9a61.tmp"})
    EXPECT_TRUE(fs::exists(data / kept)) << kept;
  EXPECT_EQ(fixture::readFile(outside / "target.txt"), "outside");
}

}  // namespace
}  // namespace engine
