/*
 * Turns an object into a four-byte version followed by its payload and passes the bytes to the
 * writer thread; loading, deleting and renaming flush that writer first. Awake has to run before
 * Save, which does nothing while _savePath is empty. Write failures are fetched by polling, in
 * Update and at the end of flush(), and go through reportFailure, which keeps a run of failures
 * down to one log line.
 */
#include "safehouse/persistent_storage.h"

#include <system_error>

#include "platform/engine/world.h"
#include "platform/kits/atomic_file.h"
#include "safehouse/persistable_object.h"

namespace heist::safehouse {

std::filesystem::path PersistentStorage::pathIn(const std::filesystem::path& dataFolder) {
  return dataFolder / kFileName;
}

PersistentStorage::PersistentStorage() : writer_(std::make_unique<FurnitureWriter>()) {}

PersistentStorage::~PersistentStorage() = default;

void PersistentStorage::Awake() {
  _savePath = pathIn(world().app().dataPath()).string();
}

void PersistentStorage::Update() {
  reportFailure();
}

void PersistentStorage::OnDestroy() {
  flush();
}

bool PersistentStorage::reportFailure() {
  const std::string error = writer_->takeFailure();
  if (error.empty()) {
    // A write that worked after one that failed: the next failure is worth a line again.
    if (failing_ && writer_->written() > writtenAtFailure_) {
      failing_ = false;
      world().log().forget("safehouse:save");
    }
    // With no new error the last known state stands: after a failure noted at a count of 5 this
    // returns false while the count is still 5, and true once it reaches 6.
    return !failing_;
  }
  failing_ = true;
  writtenAtFailure_ = writer_->written();
  world().log().once("safehouse:save", "safehouse",
                     "the furniture was not saved (the old file is kept): " + error);
  return false;
}

bool PersistentStorage::flush() {
  writer_->flush();
  return reportFailure();
}

bool PersistentStorage::CanLoad() const {
  // Calls the writer directly because flush() is not const; a failure is left for the next Update
  // or flush() to report.
  writer_->flush();
  std::error_code ec;
  return !_savePath.empty() && std::filesystem::is_regular_file(_savePath, ec);
}

void PersistentStorage::DeletePath() {
  flush();
  std::error_code ec;
  std::filesystem::remove(_savePath, ec);
}

void PersistentStorage::Save(PersistableObject& o, int version) {
  if (_savePath.empty()) return;
  std::string bytes;
  GameDataWriter writer(bytes);
  writer.Write(version);
  o.Save(writer);
  // The object is fully serialised by now, so later changes to it do not reach this set.
  writer_->write(_savePath, std::move(bytes));
}

PersistentStorage::LoadResult PersistentStorage::Load(PersistableObject& o) {
  flush();
  std::error_code ec;
  if (!std::filesystem::exists(_savePath, ec)) return LoadResult::Missing;
  std::string bytes, error;
  // For a directory of that name the read is not tried and `error` stays empty, which is why the
  // log line brings its own reason.
  if (!std::filesystem::is_regular_file(_savePath, ec) ||
      !engine::kits::readWholeFile(_savePath, bytes, error)) {
    world().log().once("safehouse:load", "safehouse",
                       "the furniture file cannot be read, it is left as it is: " +
                           (error.empty() ? _savePath + " is not a file" : error));
    return LoadResult::Unreadable;
  }
  world().log().forget("safehouse:load");
  if (bytes.size() < 4) return LoadResult::Short;
  GameDataReader header(bytes, 0);
  const int version = header.ReadInt();
  // The first reader gets version 0 just to fetch the real one; this one starts past those four
  // bytes, so the object sees its payload from the first byte.
  GameDataReader reader(std::string_view(bytes).substr(4), version);
  o.Load(reader);
  return LoadResult::Loaded;
}

std::filesystem::path PersistentStorage::MoveAside(const std::string& suffix) {
  flush();
  std::error_code ec;
  if (!std::filesystem::exists(_savePath, ec)) return {};
  const std::string base = _savePath + "." + suffix;
  std::filesystem::path target = base;
  for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n)
    target = base + "." + std::to_string(n);
  std::filesystem::rename(_savePath, target, ec);
  if (ec) {
    world().log().once("safehouse:aside", "safehouse",
                       "cannot move " + _savePath + " aside: " + ec.message());
    return {};
  }
  return target;
}

}  // namespace heist::safehouse
