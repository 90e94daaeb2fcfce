/*
 * Replaces and loads whole files. A write goes to a neighbouring .tmp file, is flushed and closed,
 * and is then renamed over the target, so a failure before the rename leaves the old content in
 * place. dataFile builds the path, and its empty result for a refused name becomes an error in
 * writeFileWhole.
 */
#include "platform/engine/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/settings.h"

namespace engine {

namespace {

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so the loop continues from done; an interrupted call
    // is simply repeated.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the folder's entry list, so a rename into it is on the disk.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::error_code ec;
  if (file.empty() || !file.has_filename()) {
    error = "no file to write (the file name is missing or leads outside the data folder)";
    return false;
  }
  // The error code is not checked here, because a missing folder makes the open below fail with a
  // reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + tmp.string() + ": " + std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // Saved before close, which can change errno.
  const int savedErrno = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    error = "cannot write " + tmp.string() + ": " + std::strerror(savedErrno);
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    // The message is built first because remove overwrites ec.
    error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  syncFolder(file.parent_path());
  return true;
}

bool readFileWhole(const std::filesystem::path& file, std::string& out, std::string& error) {
  std::error_code ec;
  // Tested first because opening a folder as a stream can succeed on Linux and fail only on
  // reading.
  if (std::filesystem::is_directory(file, ec)) {
    error = file.string() + " is a folder, not a file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  return true;
}

std::filesystem::path dataFile(const std::filesystem::path& dataFolder, std::string_view name) {
  if (dataFolder.empty() || !isPlainFileName(name)) return {};
  return dataFolder / std::string(name);
}

}  // namespace engine
