// The settings store against what the disk and the data folder can do to it: a header that
// makes the file read-only, something that is not a file in its place or its side files'
// place, and a full disk.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "fixture/file_size_limit.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine_services/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StoreFaults : public ::testing::Test {
 public:
  StoreFaults() { log.setEcho(false); }
  fs::path file() const { return dir / "prefs.sqlite3"; }
  // A store holding Coins = 1000 and Stars = 3, closed cleanly.
  void makeStore(const fs::path& at) {
    PrefsStore store;
    ASSERT_TRUE(store.open(at, log));
    store.setInt("Coins", 1000);
    store.setInt("Stars", 3);
  }
  std::string firstLine() const { return log.lines().empty() ? "" : log.lines()[0]; }

  fixture::TempDir dir;
  Log log;
};

// Byte 18 of the header (the version needed to write) at 0xC0 makes SQLite open the file
// read-only: nothing would ever be saved again. The file is damaged; it is moved aside, and as
// its rows are still readable they carry over into the new store.
TEST_F(StoreFaults, AHeaderThatMakesTheStoreReadOnlyIsMovedAsideWithItsRowsKept) {
  makeStore(file());
  std::string bytes = fixture::readFile(file());
  ASSERT_GT(bytes.size(), 100u);
  bytes[18] = static_cast<char>(0xC0);
  fixture::writeFile(file(), bytes);

  PrefsStore store;
  ASSERT_TRUE(store.open(file(), log));
  EXPECT_NE(firstLine().find("read-only"), std::string::npos) << firstLine();
  EXPECT_NE(firstLine().find("moved it to prefs.sqlite3.damaged"), std::string::npos);
  EXPECT_EQ(fixture::readFile(dir / "prefs.sqlite3.damaged"), bytes);
  EXPECT_EQ(store.getInt("Coins"), 1000);
  store.setInt("Coins", 1100);
  store.close();

  PrefsStore again;
  ASSERT_TRUE(again.open(file(), log));
  EXPECT_EQ(again.getInt("Coins"), 1100) << "saved again";
  EXPECT_EQ(again.getInt("Stars"), 3) << "carried over";
}

// Byte 19 (the version needed to read) out of range: SQLite cannot read the file at all, so it
// is damaged and moved aside, and the store starts empty.
TEST_F(StoreFaults, AHeaderThatCannotBeReadIsMovedAside) {
  makeStore(file());
  std::string bytes = fixture::readFile(file());
  bytes[19] = static_cast<char>(0xC0);
  fixture::writeFile(file(), bytes);
  PrefsStore store;
  ASSERT_TRUE(store.open(file(), log));
  EXPECT_NE(firstLine().find("is damaged (its header asks for read version 192)"),
            std::string::npos)
      << firstLine();
  EXPECT_EQ(fixture::readFile(dir / "prefs.sqlite3.damaged"), bytes);
  EXPECT_TRUE(store.entries().empty());
}

// What stands in the store's place and is not a file is no store: it is moved aside (a link
// itself, never its target) at once and an empty store starts.
TEST_F(StoreFaults, WhatIsNotAFileInTheStoresPlaceIsMovedAsideAtOnce) {
  fixture::TempDir outside;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"a dangling link", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "x", f); }},
      {"a link out of the folder",
       [&](const fs::path& f) { fs::create_symlink(outside / "prefs.sqlite3", f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    makeStore(outside / "prefs.sqlite3");
    const std::string outsideBytes = fixture::readFile(outside / "prefs.sqlite3");
    c.make(file());
    log.clear();
    PrefsStore store;
    ASSERT_TRUE(store.open(file(), log));
    EXPECT_NE(firstLine().find("moved it to prefs.sqlite3.damaged"), std::string::npos)
        << firstLine();
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.sqlite3.damaged")));
    EXPECT_TRUE(store.entries().empty());
    store.setInt("after", 1);
    store.close();
    EXPECT_EQ(fixture::readFile(outside / "prefs.sqlite3"), outsideBytes) << "never written";
    EXPECT_FALSE(fs::exists(outside / "prefs.sqlite3-wal"));
  }
}

// A side file that cannot be a log of ours (a FIFO would block SQLite's reads, a link would
// lead it out of the folder) is removed, unfollowed; the store's own progress stays.
TEST_F(StoreFaults, SideFilesThatAreNotFilesAreRemovedAndTheStoreKept) {
  fixture::TempDir outside;
  fixture::writeFile(outside / "elsewhere", "outside");
  makeStore(file());
  ASSERT_EQ(::mkfifo((dir / "prefs.sqlite3-shm").c_str(), 0644), 0);
  fs::create_symlink(outside / "elsewhere", dir / "prefs.sqlite3-wal");
  PrefsStore store;
  ASSERT_TRUE(store.open(file(), log));
  EXPECT_EQ(store.getInt("Coins"), 1000);
  EXPECT_TRUE(log.contains("removed prefs.sqlite3-shm")) << firstLine();
  store.setInt("Coins", 1100);
  store.close();
  EXPECT_EQ(fixture::readFile(outside / "elsewhere"), "outside");
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3.damaged"));
}

// A small disk of its own (a tmpfs, unmounted when the test ends). Where this process may not
// mount one, a folder whose files cannot grow (the system's file size limit) stands in: SQLite
// then fails as on a full disk, with "file too large" for "no space".
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    fs::create_directories(at_);
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=512k") == 0;
  }
  ~SmallDisk() {
    limit_.reset();
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  void fill() {
    if (!mounted_) {
      limit_ = std::make_unique<heist::fixture::FileSizeLimit>(1);
      return;
    }
    std::ofstream out(at_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size())) {
    }
  }
  void freeSpace() {
    limit_.reset();
    fs::remove(at_ / "filler");
  }

 private:
  fs::path at_;
  bool mounted_ = false;
  std::unique_ptr<heist::fixture::FileSizeLimit> limit_;
};

// On a full disk SQLite cannot create the index file it needs to read a logged store: the
// store is read from a copy in memory (its log's commits applied), said once, and the writes
// wait in memory, retried, until the disk takes them.
TEST_F(StoreFaults, OnAFullDiskTheStoreIsReadAndItsWritesWaitUntilThereIsRoom) {
  SmallDisk disk(dir / "disk");
  if (!disk.mounted()) std::cout << "[ note     ] no tmpfs here: a file size limit stands in\n";
  const fs::path at = dir / "disk" / "prefs.sqlite3";
  makeStore(at);
  // A later run commits Coins = 1200 and is killed: the value is only in the log, and the
  // log's index file goes too (as after a restart).
  const pid_t child = ::fork();
  if (child == 0) {
    Log childLog;
    childLog.setEcho(false);
    PrefsStore store;
    store.open(at, childLog);
    store.setInt("Coins", 1200);
    store.commit();
    ::_exit(0);  // no close: nothing is checkpointed
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(fs::exists(dir / "disk" / "prefs.sqlite3-wal"));
  fs::remove(dir / "disk" / "prefs.sqlite3-shm");
  disk.fill();

  PrefsStore store;
  store.setRetryInterval(std::chrono::milliseconds(0));
  EXPECT_FALSE(store.open(at, log));
  EXPECT_TRUE(store.retrying());
  EXPECT_TRUE(store.writesHeld());
  EXPECT_EQ(store.getInt("Coins"), 1200) << firstLine();
  EXPECT_EQ(store.getInt("Stars"), 3);
  EXPECT_NE(firstLine().find("kept it, running on what could be read"), std::string::npos)
      << firstLine();
  store.setInt("Coins", 1300);
  for (int frame = 0; frame < 3; ++frame) store.commit();
  EXPECT_TRUE(store.hasPendingWrites());
  EXPECT_EQ(log.lines().size(), 1u) << "said once";

  disk.freeSpace();
  store.commit();
  EXPECT_FALSE(store.writesHeld());
  EXPECT_FALSE(store.hasPendingWrites());
  store.close();
  PrefsStore again;
  ASSERT_TRUE(again.open(at, log));
  EXPECT_EQ(again.getInt("Coins"), 1300);
  again.close();
}

}  // namespace
}  // namespace engine
