#include "platform/engine/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/engine/opened_file.h"
#include "platform/engine/settings.h"

namespace engine {

namespace {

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
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // What stands in the file's place must be a file of ours (or nothing): a FIFO, a folder or a
  // link out of the folder is left alone and the write refused.
  if (!checkOpenable(file, error)) return false;
  std::filesystem::path tmp;
  OpenedFile out = createSideFile(file, 0644, tmp, error);
  if (!out.isOpen()) return false;
  bool ok = out.writeAll(bytes) && ::fsync(out.fd()) == 0;
  int savedErrno = errno;
  if (!out.close() && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    error = "cannot write " + tmp.string() + ": " + std::strerror(savedErrno);
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // rename() replaces the name itself: a link put in the file's place is replaced, never
  // followed.
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  syncFolder(file.parent_path());
  return true;
}

bool readFileWhole(const std::filesystem::path& file, std::string& out, std::string& error,
                   std::uintmax_t maxBytes) {
  OpenedFile in = openToRead(file, maxBytes, error);
  return in.isOpen() && in.readAll(out, maxBytes, file, error);
}

std::filesystem::path dataFile(const std::filesystem::path& dataFolder, std::string_view name) {
  if (dataFolder.empty() || !isPlainFileName(name)) return {};
  return dataFolder / std::string(name);
}

}  // namespace engine
