/*
 * Formats log lines and passes them all through write, which echoes each one, appends it to the
 * file if one is open and keeps it in memory. info, warn and error differ only in the level put
 * before the prefix, while once puts a set of seen causes in front of warn.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace engine {

namespace {

std::string joined(std::string_view level, std::string_view prefix, std::string_view message) {
  std::string line;
  // The 2 is for the ": " between prefix and message.
  line.reserve(level.size() + prefix.size() + message.size() + 2);
  line.append(level).append(prefix).append(": ").append(message);
  return line;
}

}  // namespace

void Log::info(std::string_view prefix, std::string_view message) {
  write(joined("", prefix, message));
}

void Log::warn(std::string_view prefix, std::string_view message) {
  write(joined("[warn] ", prefix, message));
}

void Log::error(std::string_view prefix, std::string_view message) {
  write(joined("[error] ", prefix, message));
}

bool Log::once(std::string_view cause, std::string_view prefix, std::string_view message) {
  // The set's transparent comparison looks up the view directly; a string is built only for a new
  // cause.
  if (causes_.find(cause) != causes_.end()) return false;
  causes_.emplace(cause);
  warn(prefix, message);
  return true;
}

void Log::forget(std::string_view cause) {
  auto it = causes_.find(cause);
  if (it != causes_.end()) causes_.erase(it);
}

void Log::dev(std::string_view message) {
  write(std::string(message));
}

bool Log::contains(std::string_view substring) const {
  for (const std::string& line : lines_) {
    if (line.find(substring) != std::string::npos) return true;
  }
  return false;
}

void Log::clear() {
  lines_.clear();
  causes_.clear();
}

bool Log::setFile(const std::filesystem::path& file) {
  std::string error;
  return setFile(file, error);
}

bool Log::setFile(const std::filesystem::path& file, std::string& error) {
  // Closed before the new path is tried, so later lines never go on to the old file.
  file_.close();
  if (file.empty()) return true;
  file_ = openToAppend(file, error);
  return file_.isOpen();
}

void Log::write(std::string line) {
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  // The newline is added so that line and ending go out in one write, then removed to keep the
  // stored line bare.
  if (file_.isOpen()) {
    line.push_back('\n');
    file_.writeAll(line);
    line.pop_back();
  }
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin());
  lines_.push_back(std::move(line));
}

}  // namespace engine
