#include "platform/engine/prefs_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/log.h"
#include "platform/engine/opened_file.h"
#include "platform/engine/store_copy.h"

namespace engine {

namespace {

// "HST1" in the database header marks the file as our store.
constexpr std::int64_t kApplicationId = 0x48535431;
constexpr int kSchemaVersion = 1;
// A commit waits at most this long for another process holding the write lock.
constexpr int kBusyTimeoutMs = 100;
constexpr std::string_view kCommitCause = "store-commit";
// Side files SQLite keeps next to a database; they travel with it when it is moved aside.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += std::string(suffix);
  return out;
}

bool pathExists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Another process holding the database, or no memory: not the file's fault, so the file is
// left where it is.
bool isTransient(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// Only these say something about the file's content; every other failure (permissions, a full
// disk, an I/O error, a read-only folder) comes from outside the file, which is then kept.
bool blamesTheFile(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
         primary == SQLITE_ERROR || primary == SQLITE_MISMATCH || primary == SQLITE_SCHEMA;
}

// Runs a statement with no parameters to its end; the last row's first column goes to
// `firstColumn` when given.
int runStatement(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (firstColumn) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      firstColumn->assign(text ? reinterpret_cast<const char*>(text) : "",
                          static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

PrefsStore::~PrefsStore() {
  close();
}

bool PrefsStore::open(const std::filesystem::path& file, Log& log) {
  close();
  log_ = &log;
  file_ = file;
  values_.clear();
  pending_.clear();
  retrying_ = false;

  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

  std::string why;
  OpenResult result = openDatabase(why);
  if (result == OpenResult::Ok) return true;
  if (result == OpenResult::Busy) {
    log.warn("store", fmt::format("{} is in use ({}); settings will not persist this run",
                                  file_.string(), why));
    return false;
  }
  if (result == OpenResult::Unavailable && pathExists(file_)) {
    // Our progress may well be in there: keep the file, run on what can be read, try again.
    const bool readSome = readWhatCanBeRead();
    log.warn("store", fmt::format("{} {}; kept it, running on {} and trying again", file_.string(),
                                  why, readSome ? "what could be read" : "an empty store"));
    retrying_ = true;
    nextRetry_ = std::chrono::steady_clock::now() + retryInterval_;
    return false;
  }

  if (!pathExists(file_)) {  // nothing there to blame: the folder does not take a database
    log.error("store",
              fmt::format("{} {}; settings will not persist this run", file_.string(), why));
    return false;
  }

  // A header that only makes the file read-only leaves its rows readable: they go into the
  // new store, so moving the file aside loses nothing.
  const bool salvage = readOnlyHeader_ && readWhatCanBeRead();
  std::filesystem::path movedTo;
  std::string moveWhy;
  if (!moveAside(movedTo, moveWhy)) {
    log.error("store", fmt::format("{} {} and could not be moved aside ({}); settings will not "
                                   "persist this run",
                                   file_.string(), why, moveWhy));
    return false;
  }
  log.warn("store", fmt::format("{} {}; moved it to {} and started {}", file_.string(), why,
                                movedTo.filename().string(),
                                salvage ? fmt::format("a new store with the {} setting(s) it held",
                                                      values_.size())
                                        : std::string("an empty store")));

  std::string freshWhy;
  readOnlyHeader_ = false;
  if (openDatabase(freshWhy) != OpenResult::Ok) {
    log.error("store",
              fmt::format("{} {}; settings will not persist this run", file_.string(), freshWhy));
    return false;
  }
  if (salvage) {
    for (Map::value_type& item : values_) {
      if (item.second.pending) continue;
      item.second.pending = true;
      pending_.push_back(&item);
    }
    commit();
  }
  return true;
}

bool PrefsStore::checkSideFiles(std::string& why) {
  for (const char* suffix : kSideSuffixes) {
    const std::filesystem::path side = withSuffix(file_, suffix);
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(side, ec);
    if (ec || !std::filesystem::exists(status)) continue;
    std::string notOurs;
    if (checkOpenable(side, notOurs)) continue;
    // A folder is left for SQLite to refuse (the store is then kept and tried again). A FIFO,
    // a device or a link out of the folder cannot hold a log of ours: it goes, unfollowed.
    if (std::filesystem::is_directory(status)) continue;
    if (!std::filesystem::remove(side, ec) || ec) {
      why = fmt::format("has a side file that is not a file and cannot be removed ({})", notOurs);
      return false;
    }
    log_->warn("store", fmt::format("removed {}: {}", side.filename().string(), notOurs));
  }
  return true;
}

PrefsStore::OpenResult PrefsStore::openDatabase(std::string& why) {
  auto fail = [&](int rc, std::string_view what) {
    why = fmt::format("{} ({})", what, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    closeDatabase();
    if (isTransient(rc)) return OpenResult::Busy;
    return blamesTheFile(rc) ? OpenResult::Unusable : OpenResult::Unavailable;
  };

  // Look at the file before SQLite does: SQLite deletes the side files of a database it
  // cannot read, and those should be moved aside with it. SQLite opens the file itself, so
  // what stands in its place is checked first: a FIFO, a device, a folder or a link out of
  // the data folder is not a store (and would block or lead elsewhere).
  if (std::string notOurs; !checkOpenable(file_, notOurs)) {
    // "<file> is not a file (a FIFO)", "<file> is a link out of its folder": the thing in the
    // store's place is not a store. Anything else (the folder cannot be searched) is not the
    // file's fault.
    const std::string named = file_.string() + " is ";
    if (notOurs.compare(0, named.size(), named) != 0) {
      why = notOurs;
      return OpenResult::Unavailable;
    }
    why = notOurs.substr(file_.string().size() + 1);
    return OpenResult::Unusable;
  }
  if (!checkSideFiles(why)) return OpenResult::Unusable;
  std::error_code ec;
  if (const std::uintmax_t size = std::filesystem::file_size(file_, ec); !ec && size > 0) {
    static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    unsigned char header[100] = {};
    std::string readWhy;
    OpenedFile in = openToRead(file_, std::numeric_limits<std::uintmax_t>::max(), readWhy);
    ssize_t got = -1;
    if (in.isOpen()) {
      do got = ::read(in.fd(), header, sizeof header);
      while (got < 0 && errno == EINTR);
    }
    if (got <= 0) {
      why = "could not be read";
      return OpenResult::Unavailable;
    }
    if (static_cast<std::size_t>(got) < sizeof kHeader ||
        std::memcmp(header, kHeader, sizeof kHeader) != 0) {
      why = "is not a SQLite database";
      return OpenResult::Unusable;
    }
    // Byte 18 is the version SQLite needs to write the file, byte 19 the one it needs to read
    // it: 1 or 2 in every database SQLite writes. Any other write version makes SQLite open
    // the file read-only, so nothing would ever be saved again: the file itself is at fault.
    if (got >= 20 && (header[19] < 1 || header[19] > 2)) {
      why = fmt::format("is damaged (its header asks for read version {})", header[19]);
      return OpenResult::Unusable;
    }
    if (got >= 20 && (header[18] < 1 || header[18] > 2)) {
      why = fmt::format("is damaged (its header makes it read-only: write version {})", header[18]);
      readOnlyHeader_ = true;
      return OpenResult::Unusable;
    }
  }

  int rc =
      sqlite3_open_v2(file_.string().c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "could not be opened");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // Only read until we know the file is ours: a foreign database is moved aside untouched.
  std::string text;
  if ((rc = runStatement(db_, "PRAGMA application_id", &text)) != SQLITE_OK) {
    return fail(rc, blamesTheFile(rc) ? "is not a SQLite database" : "could not be read");
  }
  const std::int64_t applicationId = std::strtoll(text.c_str(), nullptr, 10);
  text.clear();
  if ((rc = runStatement(db_, "SELECT count(*) FROM sqlite_master", &text)) != SQLITE_OK) {
    return fail(rc, "is damaged");
  }
  const bool empty = applicationId == 0 && text == "0";

  if (!empty && applicationId != kApplicationId) {
    why = applicationId == 0
              ? "is a SQLite database of another program (it has tables but no mark of ours)"
              : fmt::format("is a SQLite database of another program (application id {})",
                            applicationId);
    closeDatabase();
    return OpenResult::Unusable;
  }
  if (!empty) {
    text.clear();
    if ((rc = runStatement(db_, "PRAGMA quick_check", &text)) != SQLITE_OK) {
      return fail(rc, "is damaged");
    }
    if (text != "ok") {
      why = fmt::format("is damaged (integrity check: {})", text);
      closeDatabase();
      return OpenResult::Unusable;
    }
  }

  text.clear();
#ifdef __EMSCRIPTEN__
  // In the browser the files live in memory and reach the disk only through the page's sync
  // after the frame, every changed file in one transaction: a rollback journal deleted at each
  // commit leaves the database file alone to sync, where a write-ahead log adds two files.
  const std::string journal = "delete";
#else
  const std::string journal = "wal";
#endif
  if ((rc = runStatement(db_, ("PRAGMA journal_mode=" + journal).c_str(), &text)) != SQLITE_OK) {
    return fail(rc, "could not switch to its journal mode " + journal);
  }
  if (text != journal) {  // a read-only file or folder answers with its old mode
    why = fmt::format("could not switch to its journal mode {} (journal mode {})", journal, text);
    closeDatabase();
    return OpenResult::Unavailable;
  }
  // FULL: in WAL mode every commit syncs the log, so a committed frame survives a power loss
  // as well as a killed process (NORMAL would survive only the latter). Measured on a desktop
  // disk, the sync adds about 0.15 ms to a frame that wrote something.
  if ((rc = runStatement(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
    return fail(rc, "could not set its sync mode");
  }

  if (empty) {
    const std::string schema = fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id={};"
        "PRAGMA user_version={};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    char* message = nullptr;
    rc = sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      std::string detail = message ? message : sqlite3_errstr(rc);
      sqlite3_free(message);
      return fail(rc, fmt::format("could not be set up: {}", detail));
    }
  }

  if (!prepareStatements(rc, why)) {
    closeDatabase();
    return blamesTheFile(rc) ? OpenResult::Unusable : OpenResult::Unavailable;
  }
  if (!loadRows(db_, rc, why)) {
    closeDatabase();
    return blamesTheFile(rc) ? OpenResult::Unusable : OpenResult::Unavailable;
  }
  return OpenResult::Ok;
}

bool PrefsStore::prepareStatements(int& rc, std::string& why) {
  struct Statement {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Statement statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&upsert_,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const Statement& s : statements) {
    if ((rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr)) !=
        SQLITE_OK) {
      why = fmt::format("is damaged: its table is not usable ({})", sqlite3_errmsg(db_));
      return false;
    }
  }
  return true;
}

bool PrefsStore::loadRows(sqlite3* db, int& rc, std::string& why) {
  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr)) !=
      SQLITE_OK) {
    why = fmt::format("is damaged: its table is not readable ({})", sqlite3_errmsg(db));
    return false;
  }
  // Read into a map of its own: a failed read changes nothing, and a value written in memory
  // while the file could not be reached wins over the file's.
  Map loaded;
  int skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 0));
    const sqlite3_int64 value = sqlite3_column_int64(select, 1);
    if (!key || sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      ++skipped;
      continue;
    }
    loaded.insert_or_assign(std::string(key, size), Entry{static_cast<int>(value), false});
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    why = fmt::format("is damaged: reading it failed ({})", sqlite3_errstr(rc));
    return false;
  }
  rc = SQLITE_OK;
  for (auto& [key, entry] : loaded) {
    auto it = values_.find(key);
    if (it == values_.end())
      values_.emplace(key, entry);
    else if (!it->second.pending)
      it->second.value = entry.value;
  }
  if (skipped > 0) {
    log_->warn("store", fmt::format("{}: ignored {} row(s) that do not hold a 32-bit integer",
                                    file_.string(), skipped));
  }
  return true;
}

void PrefsStore::closeDatabase() {
  for (sqlite3_stmt** stmt : {&begin_, &upsert_, &commit_, &rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsStore::moveAside(std::filesystem::path& movedTo, std::string& why) {
  closeDatabase();
  const std::filesystem::path base = withSuffix(file_, ".damaged");
  for (int n = 0;; ++n) {
    movedTo = n == 0 ? base : withSuffix(base, fmt::format(".{}", n));
    bool taken = pathExists(movedTo);
    for (const char* suffix : kSideSuffixes)
      taken = taken || pathExists(withSuffix(movedTo, suffix));
    if (!taken) break;
  }

  std::error_code ec;
  if (pathExists(file_)) {
    std::filesystem::rename(file_, movedTo, ec);
    if (ec) {
      why = ec.message();
      return false;
    }
  }
  // A side file left behind would be replayed into the fresh database: move it along, or at
  // least remove it.
  for (const char* suffix : kSideSuffixes) {
    const std::filesystem::path side = withSuffix(file_, suffix);
    if (!pathExists(side)) continue;
    std::filesystem::rename(side, withSuffix(movedTo, suffix), ec);
    if (ec) std::filesystem::remove_all(side, ec);
    if (ec) {
      why = fmt::format("{}: {}", side.filename().string(), ec.message());
      return false;
    }
  }
  return true;
}

bool PrefsStore::readWhatCanBeRead() {
  // A copy in memory needs no new file: SQLite reading the file itself would first create the
  // log's index file, which a full disk refuses.
  std::string image, why;
  if (!readDatabaseCopy(file_, image, why) || image.empty()) return false;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return false;
  }
  auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  bool ok = bytes != nullptr;
  if (ok) {
    std::memcpy(bytes, image.data(), image.size());
    ok = sqlite3_deserialize(db, "main", bytes, static_cast<sqlite3_int64>(image.size()),
                             static_cast<sqlite3_int64>(image.size()),
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
         SQLITE_OK;
  }
  std::string text;
  ok = ok && runStatement(db, "PRAGMA application_id", &text) == SQLITE_OK &&
       std::strtoll(text.c_str(), nullptr, 10) == kApplicationId;
  int rc = SQLITE_OK;
  ok = ok && loadRows(db, rc, why);
  sqlite3_close_v2(db);
  return ok;
}

bool PrefsStore::retryOpen() {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextRetry_) return false;
  nextRetry_ = now + retryInterval_;
  std::string why;
  if (openDatabase(why) != OpenResult::Ok) return false;
  retrying_ = false;
  log_->info("store", fmt::format("{} is usable again; saving resumes", file_.string()));
  return true;
}

void PrefsStore::close() {
  if (retrying_ && !pending_.empty()) {
    nextRetry_ = {};
    retryOpen();
  }
  if (db_) commit();
  if (!pending_.empty() && log_ && (retrying_ || commitFailing_)) {
    log_->error("store", fmt::format("{} setting(s) could not be saved to {} before the end",
                                     pending_.size(), file_.string()));
  }
  pending_.clear();
  for (auto& item : values_) item.second.pending = false;
  commitFailing_ = false;
  if (db_) closeDatabase();
}

int PrefsStore::getInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second.value;
}

bool PrefsStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PrefsStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{value, true}).first;
    pending_.push_back(&*it);
    return;
  }
  Entry& entry = it->second;
  // Writing the stored value again changes nothing on disk.
  if (entry.value == value && !entry.pending) return;
  entry.value = value;
  if (!entry.pending) {
    entry.pending = true;
    pending_.push_back(&*it);
  }
}

void PrefsStore::commit() {
  if (pending_.empty()) return;
  auto done = [&] {
    for (Map::value_type* item : pending_) item->second.pending = false;
    pending_.clear();
  };
  if (!db_ && retrying_) {
    if (!retryOpen()) return;  // kept for the next try
  }
  if (!db_) {
    done();  // in memory only: already logged at open
    return;
  }

  int rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  for (std::size_t i = 0; rc == SQLITE_DONE && i < pending_.size(); ++i) {
    const Map::value_type& item = *pending_[i];
    sqlite3_bind_text(upsert_, 1, item.first.data(), static_cast<int>(item.first.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, item.second.value);
    rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
  }
  if (rc == SQLITE_DONE) {
    rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
  }
  if (rc != SQLITE_DONE) {
    const std::string message = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) {
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
    log_->once(kCommitCause, "store",
               fmt::format("could not save {} setting(s) ({}); will retry next frame",
                           pending_.size(), message));
    commitFailing_ = true;
    return;
  }
  done();
  if (commitFailing_) {
    commitFailing_ = false;
    log_->forget(kCommitCause);
  }
}

std::vector<std::pair<std::string, int>> PrefsStore::entries() const {
  std::vector<std::pair<std::string, int>> out;
  out.reserve(values_.size());
  for (const auto& [key, entry] : values_) out.emplace_back(key, entry.value);
  std::sort(out.begin(), out.end());
  return out;
}

void PrefsStore::deleteAll() {
  values_.clear();
  pending_.clear();
  if (db_) runStatement(db_, "DELETE FROM prefs");
}

}  // namespace engine
