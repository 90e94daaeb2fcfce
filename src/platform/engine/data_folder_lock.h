// One game at a time on a data folder: the game holds an advisory lock on "heist.lock" in the
// folder for as long as it runs. The system releases it when the process ends however it
// ends, so a killed game never leaves the folder locked. A second game on a locked folder is
// told which process holds it.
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

 private:
  OpenedFile file_;
};

}  // namespace engine
