// Keeps the furniture file "saveFile.txt" in the persistent data folder.
//
// Save writes the version and the object's payload into memory on the frame and hands the
// bytes to a writer thread, which replaces the file atomically (a temporary file beside it,
// flushed to the disk, renamed over it), so the file on disk is always a whole set: the old
// one or the new one, and the frame never waits for the disk. Everything else that touches
// the file (reading it, asking whether it is there, moving it aside) first waits for the
// writes handed over, so it sees the newest set. Load reads the whole file
// and hands the object a reader that can never read outside it. A file the game has to give
// up on is moved aside under a name of its own, never deleted.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "safehouse/furniture_writer.h"

namespace heist::safehouse {

class PersistableObject;

class PersistentStorage : public engine::Component {
 public:
  HEIST_FIELDS(PersistentStorage);
  static constexpr const char* kFileName = "saveFile.txt";

  enum class LoadResult {
    Loaded,      // the object read the file
    Missing,     // there is no file
    Unreadable,  // the file is there but cannot be read (permissions, I/O): left alone
    Short,       // the file is too short to hold a version: the object read nothing
  };

  HEIST_FIELD(std::string, _savePath);

  PersistentStorage();
  ~PersistentStorage() override;

  void Awake() override;
  void Update() override;     // logs a write that failed on the writer thread
  void OnDestroy() override;  // the last set reaches the disk before the scene goes

  bool CanLoad() const;
  void DeletePath();
  // Writes `version` and the object's payload, off the frame. A write that fails leaves the
  // old file untouched and is logged once (on the next frame, or by flush()).
  void Save(PersistableObject& o, int version);
  // Waits until every set handed over has been written; false (logged once) when the last
  // write failed.
  bool flush();
  FurnitureWriter& writer() { return *writer_; }
  LoadResult Load(PersistableObject& o);
  // Renames the file to "saveFile.txt.<suffix>" (or ".<suffix>.2", ".3"… when that name is
  // taken, so no earlier copy is lost). Returns the new path, or empty when nothing moved.
  std::filesystem::path MoveAside(const std::string& suffix);

  // The path as it is set on creation (the data folder joined with the file name).
  static std::filesystem::path pathIn(const std::filesystem::path& dataFolder);

 private:
  bool reportFailure();
  std::unique_ptr<FurnitureWriter> writer_;
  bool failing_ = false;
  long writtenAtFailure_ = 0;
};

}  // namespace heist::safehouse
