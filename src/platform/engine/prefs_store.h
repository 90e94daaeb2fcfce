// The settings store: signed 32-bit integers under string keys, kept in one SQLite table (WAL)
// in the data folder. Reads come from memory; writes are visible at once and reach the disk
// in one transaction when commit() runs at the end of the frame. A file that is not a store of
// ours (or is damaged) is moved aside and replaced by an empty one, so the game always starts;
// a store that cannot be read or written for a reason outside the file (permissions, a full
// disk, an I/O error) is kept where it is, and the game runs on what it could read and tries
// again.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class PrefsStore {
 public:
  PrefsStore() = default;
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens (or creates) the database at `file` and loads every key. A file that is not a
  // usable store of ours is renamed to "<name>.damaged" (or ".damaged.1", ...) with its
  // side files, logged once with "store:", and replaced by an empty store. A store that
  // cannot be opened for a reason outside it is kept: the keys that could be read are
  // loaded, writes wait in memory, and commit() tries to open it again every few seconds
  // (logged once). Returns false when no database is open now.
  // `log` must outlive the store (closing commits, and a failed commit logs).
  bool open(const std::filesystem::path& file, Log& log);
  // Commits pending writes, then closes. The store keeps its values in memory.
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // True while a kept store that could not be opened is being tried again.
  bool retrying() const { return retrying_; }
  // True while writes wait in memory because the store's file cannot take them now (a full
  // disk, an I/O error): a screen that pays something can refuse to, rather than pay what
  // may never be saved.
  bool writesHeld() const { return retrying_ || commitFailing_; }
  void setRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }

  int getInt(std::string_view key, int def = 0) const;
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;

  // Writes every key set since the last commit in one transaction; a no-op when nothing was
  // set. On failure logs one "store:" line and keeps the writes for the next try.
  void commit();
  bool hasPendingWrites() const { return !pending_.empty(); }

  // Every key and value, sorted by key (for the dump tool).
  std::vector<std::pair<std::string, int>> entries() const;
  // Removes every key, in memory and on disk. For tests and developer tools only.
  void deleteAll();

 private:
  struct Entry {
    int value = 0;
    bool pending = false;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  // Unusable: the file is not a store of ours. Unavailable: the file may be fine, but it
  // cannot be read or written now.
  enum class OpenResult { Ok, Busy, Unusable, Unavailable };
  OpenResult openDatabase(std::string& why);
  bool prepareStatements(int& rc, std::string& why);
  bool loadRows(sqlite3* db, int& rc, std::string& why);
  bool readWhatCanBeRead();
  bool checkSideFiles(std::string& why);
  bool retryOpen();
  void closeDatabase();
  bool moveAside(std::filesystem::path& movedTo, std::string& why);

  Log* log_ = nullptr;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  Map values_;
  // Points into values_ (node-based, so the pointers survive rehashing).
  std::vector<Map::value_type*> pending_;
  bool commitFailing_ = false;
  bool readOnlyHeader_ = false;  // the last open found a header that makes the file read-only
  bool retrying_ = false;
  std::chrono::milliseconds retryInterval_{2000};
  std::chrono::steady_clock::time_point nextRetry_{};
};

}  // namespace engine
