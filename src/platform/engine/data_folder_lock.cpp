#include "platform/engine/data_folder_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

bool cannotWrite(const std::filesystem::path& folder) {
  return ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

}  // namespace

bool DataFolderLock::take(const std::filesystem::path& folder, std::string& error) {
  release();
  readOnly_ = false;
  const std::filesystem::path file = folder / kFileName;
  std::string why;
  OpenedFile f = openToUpdate(file, why);
  if (!f.isOpen() && cannotWrite(folder)) {
    readOnly_ = true;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
    f = openToRead(file, 64, why);  // still refused when it is not a file
  }
  if (!f.isOpen()) {
    error = "cannot lock the data folder " + folder.string() + ": " + why;
    return false;
  }
  if (::flock(f.fd(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      // The holder wrote its process id into the file.
      std::string holder;
      std::string ignored;
      ::lseek(f.fd(), 0, SEEK_SET);
      f.readAll(holder, 32, file, ignored);
      while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
      error = "another game is running on the data folder " + folder.string() +
              (holder.empty() ? std::string() : " (process " + holder + ")") +
              "; close it first, or start this one with another --data-dir";
    } else {
      error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
    }
    return false;
  }
  // Only the holder writes, so a reader sees a whole id or an empty file.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (!readOnly_ && ::ftruncate(f.fd(), 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(f.fd(), pid.data(), pid.size(), 0);
  }
  file_ = std::move(f);
  return true;
}

void DataFolderLock::release() {
  // Closing the file drops the lock; the file stays, so no other game ever locks a file that
  // a third one has just removed.
  file_.close();
}

}  // namespace engine
