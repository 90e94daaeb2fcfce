/*
 * Opens files by path and hands back owned descriptors, refusing whatever is not a regular file.
 * The open functions for reading, appending and updating go through openChecked, which has resolve
 * judge the name first, then opens the result and judges the descriptor itself. checkOpenable
 * stops after resolve, for callers that open the file by other means. Side files take a separate
 * route: createSideFile makes a random name, and removeLeftSideFiles later finds such names
 * through isSideFileName, so the two must agree on the pattern. Failures come back as a closed
 * handle or false, mostly with a sentence in `error`.
 */
#include "platform/engine/opened_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace engine {

namespace {

// Only exact multiples get a larger unit, so the text never rounds a cap: 2048 gives "2 KiB", 1536
// gives "1536 bytes".
std::string sizeText(std::uintmax_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// PrefsStore::openDatabase looks for the file's path followed by " is " to tell a wrong thing in
// the store's place from a failed lookup. Keep that opening here and in resolve's link messages,
// and keep it out of the "cannot open" ones.
std::string notAFile(const std::filesystem::path& file, mode_t mode) {
  return file.string() + " is not a file (" + kindOf(mode) + ")";
}

// Whether `path` lies inside `folder` (both canonical).
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path components, so /data/saves2 is not inside /data/saves. The folder itself
  // does not count either, as something of `path` must remain.
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return f == folder.end() && p != path.end();
}

// Where opening `file` leads: itself, or the target of a link that stays inside the link's
// folder. `exists` is false when nothing is there. False with the reason when the name leads
// to something that is not a regular file, out of the folder, or to nothing.
bool resolve(const std::filesystem::path& file, std::filesystem::path& resolved, bool& exists,
             std::string& error) {
  struct stat st {};
  exists = false;
  resolved = file;
  if (::lstat(file.c_str(), &st) != 0) {
    // A missing file is no error yet: openChecked decides by O_CREAT, and checkOpenable accepts
    // it.
    if (errno == ENOENT) return true;
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  exists = true;
  if (S_ISLNK(st.st_mode)) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::canonical(file, ec);
    if (ec) {
      error = file.string() + " is a link to nothing";
      return false;
    }
    // A bare file name has an empty parent path, so the current folder stands in for it.
    const std::filesystem::path folder =
        std::filesystem::canonical(file.has_parent_path() ? file.parent_path() : ".", ec);
    if (ec || !inside(target, folder)) {
      error = file.string() + " is a link out of its folder";
      return false;
    }
    resolved = target;
    // Until here `st` describes the link; the check below needs the target's type.
    if (::lstat(resolved.c_str(), &st) != 0) {
      error = "cannot open " + file.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  if (!S_ISREG(st.st_mode)) {
    error = notAFile(file, st.st_mode);
    return false;
  }
  return true;
}

// Opens what `file` leads to with `flags`, never blocking and never through a link, and checks
// that a regular file was opened.
OpenedFile openChecked(const std::filesystem::path& file, int flags, std::string& error) {
  std::filesystem::path resolved;
  bool exists = false;
  if (!resolve(file, resolved, exists, error)) return {};
  if (!exists && (flags & O_CREAT) == 0) {
    error = file.string() + " does not exist";
    return {};
  }
  // O_NONBLOCK keeps a FIFO from waiting for its other end, and O_NOFOLLOW refuses a link that
  // took the resolved name's place after resolve looked.
  OpenedFile f(::open(resolved.c_str(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!f.isOpen()) {
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return {};
  }
  struct stat st {};
  if (::fstat(f.fd(), &st) != 0) {
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return {};
  }
  // Checked again on what was opened: the name may have changed since it was looked at.
  if (!S_ISREG(st.st_mode)) {
    error = notAFile(file, st.st_mode);
    return {};
  }
  // Non-blocking mode was wanted only for the open. Starting from the current flags keeps O_APPEND
  // set.
  const int status = ::fcntl(f.fd(), F_GETFL);
  if (status >= 0) ::fcntl(f.fd(), F_SETFL, status & ~O_NONBLOCK);
  return f;
}

}  // namespace

OpenedFile::~OpenedFile() {
  close();
}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  // Without this test a self-move would close the descriptor it is meant to keep.
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

int OpenedFile::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool OpenedFile::close() {
  if (fd_ < 0) return true;
  // The handle forgets the descriptor before closing it, so even a failed close is not repeated on
  // a number the system may have reused.
  return ::close(release()) == 0;
}

bool OpenedFile::readAll(std::string& out, std::uintmax_t maxBytes,
                         const std::filesystem::path& name, std::string& error) {
  out.clear();
  struct stat st {};
  // The reported size gives an early refusal and one allocation; the loop below still reads to the
  // real end.
  if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
      error = name.string() + " is larger than " + sizeText(maxBytes);
      return false;
    }
    out.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + name.string() + ": " + std::strerror(errno);
      return false;
    }
    // Exactly `maxBytes` is accepted. With a cap of 20000, a read of 16384 followed by one of 3617
    // makes 20001 and is refused.
    if (n == 0) return true;
    // The file may grow while it is read: the cap holds for what is read, too.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = name.string() + " is larger than " + sizeText(maxBytes);
      out.clear();
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
}

bool OpenedFile::writeAll(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for the caller to report.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

OpenedFile openToRead(const std::filesystem::path& file, std::uintmax_t maxBytes,
                      std::string& error) {
  OpenedFile f = openChecked(file, O_RDONLY, error);
  if (!f.isOpen()) return {};
  struct stat st {};
  if (::fstat(f.fd(), &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    error = file.string() + " is larger than " + sizeText(maxBytes);
    return {};
  }
  return f;
}

OpenedFile openToAppend(const std::filesystem::path& file, std::string& error) {
  // O_APPEND makes each write land at the current end, even if another process has extended the
  // file.
  return openChecked(file, O_WRONLY | O_APPEND | O_CREAT, error);
}

OpenedFile openToUpdate(const std::filesystem::path& file, std::string& error) {
  // There is no O_TRUNC, so existing content survives the open.
  return openChecked(file, O_RDWR | O_CREAT, error);
}

bool checkOpenable(const std::filesystem::path& file, std::string& error) {
  std::filesystem::path resolved;
  bool exists = false;
  return resolve(file, resolved, exists, error);
}

OpenedFile createSideFile(const std::filesystem::path& file, mode_t mode,
                          std::filesystem::path& side, std::string& error) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char tag[16];
    // The tag takes 13 characters and a terminating zero, which fits the 16-byte buffer.
    std::snprintf(tag, sizeof tag, ".%08x.tmp", static_cast<unsigned>(random()));
    side = file;
    side += tag;
    OpenedFile f(::open(side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (f.isOpen()) return f;
    // Only a taken name is worth another draw; a missing folder or a full disk would fail under
    // any name.
    if (errno != EEXIST) {
      error = "cannot create " + side.string() + ": " + std::strerror(errno);
      return {};
    }
  }
  error = "cannot create a side file for " + file.string() + ": every name tried is taken";
  return {};
}

bool isSideFileName(std::string_view name) {
  constexpr std::string_view kTail = ".tmp";
  constexpr std::size_t kTag = 9;  // "." and eight hex digits
  if (name.size() <= kTag + kTail.size() + 1 || !name.ends_with(kTail)) return false;
  // For "saveFile.txt.3f9a61c2.tmp", 25 characters long, this takes 9 from position 12:
  // ".3f9a61c2". Only lower-case digits pass, as %08x writes them.
  const std::string_view tag = name.substr(name.size() - kTail.size() - kTag, kTag);
  return tag[0] == '.' &&
         tag.substr(1).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

int removeLeftSideFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!isSideFileName(it->path().filename().string())) continue;
    const auto status = it->symlink_status(ec);
    // Skips just this entry: increment sets `ec` anew before the loop tests it.
    if (ec) continue;
    // A folder or device that happens to bear such a name stays.
    if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_symlink(status)) continue;
    std::error_code gone;
    if (std::filesystem::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

}  // namespace engine
