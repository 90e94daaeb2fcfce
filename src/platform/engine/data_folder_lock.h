// One game at a time on a data folder: the game holds an advisory lock on "heist.lock" in the
// folder for as long as it runs. The system releases it when the process ends however it
// ends, so a killed game never leaves the folder locked. A second game on a locked folder is
// told which process holds it. A folder that cannot be written at all is played from what it
// holds: its lock file, when there is one, is locked all the same; without one (none can be
// made) nothing is locked, as no game can change the folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/opened_file.h"

namespace engine {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "heist.lock";

  // Takes the lock on `folder`; false with a message for the player when another process
  // holds it or the lock file cannot be opened. Never waits.
  bool take(const std::filesystem::path& folder, std::string& error);
  void release();
  bool held() const { return file_.isOpen(); }
  // The folder taken cannot be written (its permissions, a read-only disk).
  bool readOnly() const { return readOnly_; }

 private:
  OpenedFile file_;
  bool readOnly_ = false;
};

}  // namespace engine
