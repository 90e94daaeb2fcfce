/*
 * Tests the SQLite-backed integer store against real files. Writes are readable at once, stay
 * pending until commit or close, and must survive a killed process. When opening goes wrong there
 * are three outcomes: a damaged or foreign file is moved aside and open still succeeds, a good
 * file that cannot be opened now is kept and retried, and a place where nothing can be created
 * leaves the store in memory. The last two make open return false. The fixture's log shows that a
 * problem is reported once and not on every commit.
 */
#include "platform/engine/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/log.h"
#include "platform/engine_services/temp_dir.h"

namespace engine {
namespace {

class PrefsStoreTest : public ::testing::Test {
 public:
  PrefsStoreTest() { log.setEcho(false); }

  std::filesystem::path file() const { return dir / "prefs.sqlite3"; }
  // Counts the store's own log lines; zero means it had nothing to report.
  int storeLines() const {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [](auto& l) {
      return l.find("store:") != std::string::npos;
    }));
  }

  fixture::TempDir dir;
  Log log;
};

TEST_F(PrefsStoreTest, WritesAreVisibleAtOnceAndSurviveReopen) {
  {
    // The inner scope destroys the store before the file is opened again, so the second one reads
    // from disk.
    PrefsStore store;
    ASSERT_TRUE(store.open(file(), log));
    EXPECT_FALSE(store.hasKey("Money"));
    EXPECT_EQ(store.getInt("Money"), 0);
    EXPECT_EQ(store.getInt("Money", -5), -5);
    store.setInt("Money", 1500);
    store.setInt("Level", 3);
    store.setInt("Level", 4);
    store.setInt("Min", INT32_MIN);
    store.setInt("Max", INT32_MAX);
    EXPECT_TRUE(store.hasKey("Money"));
    EXPECT_EQ(store.getInt("Money", -5), 1500);
    EXPECT_TRUE(store.hasPendingWrites());
    store.commit();
    EXPECT_FALSE(store.hasPendingWrites());
    store.setInt("Uncommitted", 9);  // close() commits it
  }
  PrefsStore store;
  ASSERT_TRUE(store.open(file(), log));
  const std::vector<std::pair<std::string, int>> expected = {
      {"Level", 4}, {"Max", INT32_MAX}, {"Min", INT32_MIN}, {"Money", 1500}, {"Uncommitted", 9}};
  // Entries come back sorted by key, not in the order written, and Level holds its last value.
  EXPECT_EQ(store.entries(), expected);
  EXPECT_EQ(storeLines(), 0);
}

TEST_F(PrefsStoreTest, KeysAreDataNeverSql) {
  const std::vector<std::string> keys = {
      "it's",
      "'; DROP TABLE prefs; --",
      "\"); DELETE FROM prefs; --",
      "with space and ?1 placeholder",
      "ключ",
      "鍵🔑",
      "",
      std::string("nul\0inside", 10),
      std::string(5000, 'k'),
  };
  {
    PrefsStore store;
    ASSERT_TRUE(store.open(file(), log));
    // Values start at 1 so that a key's value can't be mistaken for the 0 that getInt returns for
    // a missing key.
    for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 1);
    store.commit();
  }
  PrefsStore store;
  ASSERT_TRUE(store.open(file(), log));
  // Fewer entries would mean that two keys had collapsed into one.
  EXPECT_EQ(store.entries().size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 1) << "key #" << i;
  }
  // A key is stored by its full length; one cut at the NUL byte would be found under this name.
  EXPECT_FALSE(store.hasKey("nul"));
}

TEST_F(PrefsStoreTest, CleanCommitTouchesNothing) {
  PrefsStore store;
  ASSERT_TRUE(store.open(file(), log));
  store.setInt("Stars", 2);
  store.commit();
  // SQLite in write-ahead mode appends committed changes to this side file, so equal bytes mean
  // that nothing was written. The store stays open throughout, because closing the last connection
  // normally removes the file.
  const auto wal = std::filesystem::path(file().string() + "-wal");
  const std::string before = fixture::readFile(wal);
  // Proves that the first commit did land here; two empty reads would also compare equal.
  ASSERT_FALSE(before.empty());
  store.commit();
  store.setInt("Stars", 2);  // the stored value again: nothing to write
  EXPECT_FALSE(store.hasPendingWrites());
  store.commit();
  EXPECT_EQ(fixture::readFile(wal), before);
}

TEST_F(PrefsStoreTest, FailedCommitLogsOnceAndRetries) {
  PrefsStore store;
  ASSERT_TRUE(store.open(file(), log));
  store.setInt("Coins", 10);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().string().c_str(), &other), SQLITE_OK);
  // Takes the database's write lock on a second connection, so the store's commits fail until the
  // rollback, while the file itself is fine.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.commit();
  // Added between two failing commits: the later retry must carry both values, and the second
  // failure must not log another line.
  store.setInt("Gems", 1);
  store.commit();
  EXPECT_TRUE(store.hasPendingWrites());
  EXPECT_EQ(storeLines(), 1);
  // Reads answer with the pending value although it has not reached the file.
  EXPECT_EQ(store.getInt("Coins"), 10);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  store.commit();
  EXPECT_FALSE(store.hasPendingWrites());
  store.close();
  PrefsStore reopened;
  ASSERT_TRUE(reopened.open(file(), log));
  EXPECT_EQ(reopened.getInt("Coins"), 10);
  EXPECT_EQ(reopened.getInt("Gems"), 1);
}

// A child process plays frames as the engine does: writes, commit() at the frame's end, then
// reports the frame as ended. It is killed at some moment; every ended frame must be on disk,
// and a frame whose commit was under way is there whole or not at all.
std::string frameKey(int frame, int k) {
  return fmt::format("f{}k{}", frame, k);
}

TEST_F(PrefsStoreTest, EndedFramesSurviveSigkill) {
  constexpr int kKeysPerFrame = 40;
  // How many frame notes the parent reads in each round before it kills the child, from an almost
  // new file to one with some history.
  const std::vector<int> notesBeforeKill = {1, 7, 25};
  for (std::size_t round = 0; round < notesBeforeKill.size(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Rounds share one file, so each starts its frame numbers 100000 higher. Keys left by an
    // earlier round then can't be counted as this round's.
    const int firstFrame = static_cast<int>(round) * 100000;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Log childLog;
      childLog.setEcho(false);
      PrefsStore store;
      store.open(file(), childLog);
      for (int frame = firstFrame + 1;; ++frame) {
        for (int k = 0; k < kKeysPerFrame; ++k) {
          store.setInt(frameKey(frame, k), frame + k);
        }
        store.setInt("last-frame", frame);
        // The order matters: the note goes out after the commit, so a frame the parent hears of
        // must already be on disk.
        store.commit();
        if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(1);
      }
    }
    // The parent has to drop its copy of the write end, or the draining loop below would wait for
    // ever instead of reaching end of file.
    close(fds[1]);
    int ended = firstFrame;
    for (int n = 0; n < notesBeforeKill[round]; ++n) {
      ASSERT_EQ(read(fds[0], &ended, sizeof ended), static_cast<ssize_t>(sizeof ended));
    }
    // Shifts the kill by 0, 700 and 1400 microseconds, so that the rounds hit different moments of
    // a frame.
    usleep(static_cast<useconds_t>(round * 700));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the child was stopped by the signal and had not left by itself, for example after
    // a failed write.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Notes sent before the kill may still sit in the pipe. Reading them all makes ended the last
    // frame the child really reported.
    while (read(fds[0], &ended, sizeof ended) == static_cast<ssize_t>(sizeof ended)) {
    }
    close(fds[0]);

    PrefsStore store;
    ASSERT_TRUE(store.open(file(), log));
    const int last = store.getInt("last-frame");
    // The frame after the last reported one may have committed just before the kill.
    ASSERT_TRUE(last == ended || last == ended + 1) << "last " << last << ", ended " << ended;
    // Runs two past the last note, to cover the frame that may have committed unreported and one
    // that can't have. With ended 7 and last 8, frames 1 to 8 must hold 40 keys each and frame 9
    // none; a partly written frame fails either way.
    for (int frame = firstFrame + 1; frame <= ended + 2; ++frame) {
      int present = 0;
      for (int k = 0; k < kKeysPerFrame; ++k) {
        const std::string key = frameKey(frame, k);
        if (store.hasKey(key)) {
          ++present;
          EXPECT_EQ(store.getInt(key), frame + k);
        }
      }
      const int expected = frame <= last ? kKeysPerFrame : 0;
      ASSERT_EQ(present, expected) << "frame " << frame << " (last ended " << ended << ")";
    }
    // Opening after a kill is ordinary recovery and must not be reported as damage.
    EXPECT_EQ(storeLines(), 0);
  }
}

// Files that cannot serve as our store. Each is moved aside whole and an empty store starts.
class DamagedStoreTest : public PrefsStoreTest {
 public:
  static std::string randomBytes(std::size_t n, unsigned seed) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen());
    return out;
  }

  // A valid SQLite file with someone else's table: SQLite itself finds no fault with it, so the
  // store has to tell by the content.
  void makeForeignDatabase() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE highscores(name TEXT, score INTEGER);"
                           "INSERT INTO highscores VALUES('ann', 10);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }

  void makeTruncatedStore() {
    {
      PrefsStore store;
      ASSERT_TRUE(store.open(file(), log));
      // Enough rows to pass the 16384 bytes checked below. The half that stays then begins with a
      // proper header but lacks pages the database refers to. The scope closes the store first, so
      // that the rows are in the main file.
      for (int i = 0; i < 3000; ++i) store.setInt("key-" + std::to_string(i), i);
    }
    std::string bytes = fixture::readFile(file());
    ASSERT_GT(bytes.size(), 16384u);
    bytes.resize(bytes.size() / 2);
    fixture::writeFile(file(), bytes);
  }

  // The new store works and persists.
  void expectFreshStoreWorks() {
    {
      PrefsStore store;
      ASSERT_TRUE(store.open(file(), log));
      EXPECT_TRUE(store.entries().empty());
      store.setInt("after", 1);
    }
    PrefsStore store;
    ASSERT_TRUE(store.open(file(), log));
    EXPECT_EQ(store.getInt("after"), 1);
  }
};

TEST_F(DamagedStoreTest, UnusableFilesAreMovedAsideUntouched) {
  struct Case {
    const char* name;
    std::function<void(DamagedStoreTest&)> make;
  };
  const Case cases[] = {
      {"random bytes",
       [](DamagedStoreTest& t) { fixture::writeFile(t.file(), randomBytes(4096, 1)); }},
      {"sqlite header then garbage",
       [](DamagedStoreTest& t) {
         // The 16 bytes are SQLite's file signature with its closing NUL, which needs the explicit
         // length. The file looks right at its start and fails further in.
         fixture::writeFile(t.file(), std::string("SQLite format 3\0", 16) + randomBytes(8000, 2));
       }},
      {"another program's database", [](DamagedStoreTest& t) { t.makeForeignDatabase(); }},
      {"our store, truncated", [](DamagedStoreTest& t) { t.makeTruncatedStore(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A .damaged copy left by the previous case would make the next one go to another name.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    c.make(*this);
    // Taken before open, to show afterwards that the moved file is the same byte for byte.
    const std::string bytes = fixture::readFile(file());
    log.clear();

    PrefsStore store;
    EXPECT_TRUE(store.open(file(), log));
    EXPECT_EQ(storeLines(), 1);
    EXPECT_TRUE(log.contains("prefs.sqlite3.damaged"))
        << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(fixture::readFile(dir / "prefs.sqlite3.damaged"), bytes);
    store.close();
    expectFreshStoreWorks();
    // Reopening the fresh store twice added no line, so the damage was reported just once.
    EXPECT_EQ(storeLines(), 1);
  }
}

TEST_F(DamagedStoreTest, DirectoryInThePlaceOfTheFile) {
  std::filesystem::create_directories(file());
  // The folder is not empty, which shows that it is moved with its contents and not deleted.
  fixture::writeFile(file() / "inside", "x");
  PrefsStore store;
  EXPECT_TRUE(store.open(file(), log));
  EXPECT_EQ(storeLines(), 1);
  EXPECT_EQ(fixture::readFile(dir / "prefs.sqlite3.damaged" / "inside"), "x");
  store.close();
  expectFreshStoreWorks();
}

TEST_F(DamagedStoreTest, EarlierCopiesAndSideFilesAreKept) {
  // The usual name is already taken, so the next damaged file has to go to .damaged.1 and leave
  // this one as it is.
  fixture::writeFile(dir / "prefs.sqlite3.damaged", "first");
  fixture::writeFile(file(), "second, not a database at all, long enough to be read by sqlite");
  // The side file moves along and keeps its suffix after the new name, so it stays paired with its
  // database. Left behind, it would sit beside the new, unrelated store.
  fixture::writeFile(dir / "prefs.sqlite3-wal", "stray log");
  PrefsStore store;
  EXPECT_TRUE(store.open(file(), log));
  EXPECT_EQ(fixture::readFile(dir / "prefs.sqlite3.damaged"), "first");
  EXPECT_EQ(fixture::readFile(dir / "prefs.sqlite3.damaged.1").substr(0, 6), "second");
  EXPECT_EQ(fixture::readFile(dir / "prefs.sqlite3.damaged.1-wal"), "stray log");
  store.setInt("works", 1);
  store.commit();
  EXPECT_EQ(store.getInt("works"), 1);
}

TEST_F(PrefsStoreTest, NoDatabaseAtAllStillWorksInMemory) {
  // The data folder is a file, so nothing can be created under it.
  fixture::writeFile(dir / "blocked", "");
  PrefsStore store;
  // False says that nothing will be saved, yet the store stays usable.
  EXPECT_FALSE(store.open(dir / "blocked" / "prefs.sqlite3", log));
  EXPECT_TRUE(log.contains("will not persist"));
  EXPECT_EQ(storeLines(), 1);
  store.setInt("Money", 5);
  store.commit();
  EXPECT_EQ(store.getInt("Money"), 5);
  // A commit clears the pending state even without a file, so writes don't stay pending for the
  // rest of the run.
  EXPECT_FALSE(store.hasPendingWrites());
}

// An intact store that cannot be opened for a reason outside it (here its shared-memory
// log file's place is taken by a folder, as a read-only or full disk would refuse it) is progress,
// not damage: it stays where it is, the game runs on, and the writes land once it is usable.
TEST_F(PrefsStoreTest, StoreThatCannotBeOpenedNowIsKeptAndTriedAgain) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.open(file(), log));
    store.setInt("Stars", 3);
  }
  const std::string bytes = fixture::readFile(file());
  std::filesystem::create_directories(dir / "prefs.sqlite3-wal" / "taken");
  log.clear();

  PrefsStore store;
  // With no waiting time a commit may try to open the file again at once, so the test needs no
  // sleep.
  store.setRetryInterval(std::chrono::milliseconds(0));
  EXPECT_FALSE(store.open(file(), log));
  EXPECT_TRUE(store.retrying());
  EXPECT_EQ(storeLines(), 1);
  EXPECT_TRUE(log.contains("kept it")) << (log.lines().empty() ? "" : log.lines()[0]);
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3.damaged"));
  EXPECT_EQ(fixture::readFile(file()), bytes);

  store.setInt("Cash", 5);
  // Three failed tries in a row must neither drop the pending write nor repeat the log line.
  for (int frame = 0; frame < 3; ++frame) store.commit();
  EXPECT_TRUE(store.hasPendingWrites()) << "kept for the next try";
  EXPECT_EQ(storeLines(), 1) << "said once";

  std::filesystem::remove_all(dir / "prefs.sqlite3-wal");
  // This commit opens the file and joins both sides: Stars is read from disk, while Cash, set in
  // the meantime, is written to it.
  store.commit();
  EXPECT_FALSE(store.retrying());
  EXPECT_FALSE(store.hasPendingWrites());
  EXPECT_EQ(store.getInt("Stars"), 3) << "the file's values come back";
  EXPECT_EQ(store.getInt("Cash"), 5);
  store.close();

  PrefsStore again;
  ASSERT_TRUE(again.open(file(), log));
  EXPECT_EQ(again.getInt("Stars"), 3);
  EXPECT_EQ(again.getInt("Cash"), 5);
}

TEST_F(PrefsStoreTest, UnreadableStoreIsKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  {
    PrefsStore store;
    ASSERT_TRUE(store.open(file(), log));
    store.setInt("Stars", 3);
  }
  // The content is intact and just the access is denied, so the file must not be treated as
  // damaged.
  std::filesystem::permissions(file(), std::filesystem::perms::none);
  PrefsStore store;
  EXPECT_FALSE(store.open(file(), log));
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3.damaged"));
  // Access is given back before the second store opens the file to check that the old value is
  // still there.
  std::filesystem::permissions(
      file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  store.close();
  PrefsStore again;
  ASSERT_TRUE(again.open(file(), log));
  EXPECT_EQ(again.getInt("Stars"), 3);
}

}  // namespace
}  // namespace engine
