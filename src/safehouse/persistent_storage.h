// Keeps the furniture file "saveFile.txt" in the persistent data folder.
//
// Save writes the version and the object's payload into memory first and then replaces the
// file atomically (a temporary file beside it, flushed to the disk, renamed over it), so the
// file on disk is always a whole set: the old one or the new one. Load reads the whole file
// and hands the object a reader that can never read outside it. A file the game has to give
// up on is moved aside under a name of its own, never deleted.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/component.h"

namespace heist::safehouse {

class PersistableObject;

class PersistentStorage : public engine::Component {
 public:
  static constexpr const char* kFileName = "saveFile.txt";

  enum class LoadResult {
    Loaded,      // the object read the file
    Missing,     // there is no file
    Unreadable,  // the file is there but cannot be read (permissions, I/O): left alone
    Short,       // the file is too short to hold a version: the object read nothing
  };

  std::string _savePath;

  void Awake() override;

  bool CanLoad() const;
  void DeletePath();
  // Writes `version` and the object's payload; false (logged once) when the file could not
  // be replaced, in which case the old file is still there untouched.
  bool Save(PersistableObject& o, int version);
  LoadResult Load(PersistableObject& o);
  // Renames the file to "saveFile.txt.<suffix>" (or ".<suffix>.2", ".3"… when that name is
  // taken, so no earlier copy is lost). Returns the new path, or empty when nothing moved.
  std::filesystem::path MoveAside(const std::string& suffix);

  // The path as it is set on creation (the data folder joined with the file name).
  static std::filesystem::path pathIn(const std::filesystem::path& dataFolder);
};

}  // namespace heist::safehouse
