// The developer log: one line per event, each prefixed with the subsystem that wrote it
// ("store: ...", "app: ..."). Lines are kept in memory (the last 2,000), echoed to stderr
// and optionally appended to a file. Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/opened_file.h"

namespace engine {

class Log {
 public:
  // How many lines lines() keeps; older lines are dropped first.
  static constexpr std::size_t kMaxLines = 2000;

  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // "<prefix>: <message>".
  void info(std::string_view prefix, std::string_view message);
  // "[warn] <prefix>: <message>".
  void warn(std::string_view prefix, std::string_view message);
  // "[error] <prefix>: <message>".
  void error(std::string_view prefix, std::string_view message);

  // Writes a warning only the first time `cause` is seen, so a failure repeated every frame
  // is logged once. Returns whether it logged.
  bool once(std::string_view cause, std::string_view prefix, std::string_view message);
  // Lets `cause` log again (call it when the failure has cleared).
  void forget(std::string_view cause);

  // A line exactly as the game writes it, no prefix added.
  void dev(std::string_view message);

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view substring) const;
  // Drops the kept lines (the file, if any, keeps them) and the once-causes.
  void clear();

  // Echo every line to stderr (on by default).
  void setEcho(bool echo) { echo_ = echo; }
  // Appends every later line to `file`, written per line. An empty path stops writing to a
  // file. Returns false (and keeps no file) when it cannot be opened: refused at once when it
  // is not a file (a FIFO, a device, a folder) or a link out of its folder; `error` says why.
  bool setFile(const std::filesystem::path& file);
  bool setFile(const std::filesystem::path& file, std::string& error);

 private:
  void write(std::string line);

  std::vector<std::string> lines_;
  std::set<std::string, std::less<>> causes_;
  OpenedFile file_;
  bool echo_ = true;
};

}  // namespace engine
