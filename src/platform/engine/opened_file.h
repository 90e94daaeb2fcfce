// How the game opens every file of its data folder. An open never blocks and never goes
// where the file's name does not lead:
// - the open is non-blocking and what was opened must be a regular file, so a FIFO, a device,
//   a socket or a folder in a file's place is refused at once with "is not a file";
// - a link is followed only while it stays inside its own folder (a link out of it, or to
//   nothing, is refused);
// - a reader reads at most the size that fits its file, so a huge file (or a link to an
//   endless device) is refused before anything is read;
// - a side file (the temporary file of a whole-file write) is created fresh and exclusively
//   under a name of its own, never through a link.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Size caps of the readers, each well above the largest file of its kind the game writes.
inline constexpr std::uintmax_t kSettingsFileMaxBytes = 1u << 20;  // settings.json
inline constexpr std::uintmax_t kKitFileMaxBytes = 1u << 20;       // the calendar, a saved game
inline constexpr std::uintmax_t kDefaultReadMaxBytes = 64u << 20;  // any other whole-file read

// A file descriptor, closed when the handle goes.
class OpenedFile {
 public:
  OpenedFile() = default;
  explicit OpenedFile(int fd) : fd_(fd) {}
  ~OpenedFile();
  OpenedFile(OpenedFile&& other) noexcept : fd_(other.release()) {}
  OpenedFile& operator=(OpenedFile&& other) noexcept;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  int release();
  // Closes now; false (with errno set) when the close reported an error.
  bool close();

  // Reads to the end, at most `maxBytes`; false with the reason (naming `name`) otherwise.
  bool readAll(std::string& out, std::uintmax_t maxBytes, const std::filesystem::path& name,
               std::string& error);
  // Writes all of `bytes`, going on after partial writes and interruptions.
  bool writeAll(std::string_view bytes);

 private:
  int fd_ = -1;
};

// Opens an existing file to read it. Refused at once, with the reason in `error`: a missing
// file ("does not exist"), something that is not a regular file ("is not a file"), a link out
// of its folder or to nothing, a file larger than `maxBytes`, no permission.
OpenedFile openToRead(const std::filesystem::path& file, std::uintmax_t maxBytes,
                      std::string& error);
// Opens a file to append to, creating it (mode 0644) when missing. The same refusals.
OpenedFile openToAppend(const std::filesystem::path& file, std::string& error);
// Opens a file to read and write in place, creating it (mode 0644) when missing (a lock file).
OpenedFile openToUpdate(const std::filesystem::path& file, std::string& error);

// For a file that another library opens itself (the SQLite store): true when `file` is missing
// or a regular file (through a link that stays in its folder); otherwise false with the reason.
bool checkOpenable(const std::filesystem::path& file, std::string& error);

// Creates a fresh side file in `file`'s folder, named after it ("saveFile.txt.3f9a61c2.tmp"),
// with O_EXCL|O_NOFOLLOW: never an existing file, never through a link. `side` gets its path.
OpenedFile createSideFile(const std::filesystem::path& file, mode_t mode,
                          std::filesystem::path& side, std::string& error);
// Removes the side files an interrupted write left in `folder` (names as createSideFile makes
// them; links among them are removed, never followed). Only safe while nothing writes there:
// the game calls it once it holds the folder's lock, before anything is written. Returns how
// many it removed.
int removeLeftSideFiles(const std::filesystem::path& folder);
// Whether `name` is a side file's name ("NAME.3f9a61c2.tmp").
bool isSideFileName(std::string_view name);

}  // namespace engine
