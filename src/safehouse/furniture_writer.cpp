#include "safehouse/furniture_writer.h"

#include <utility>

#include "platform/kits/atomic_file.h"

namespace heist::safehouse {

FurnitureWriter::~FurnitureWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FurnitureWriter::write(const std::filesystem::path& file, std::string bytes) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the file is replaced here, on the frame. Its folder is
  // in the page's memory until the sync after the frame, so the write costs little.
  ++handedOver_;
  std::string error;
  const bool ok = engine::kits::writeFileAtomically(file, bytes, error);
  failure_ = ok ? std::string() : error;
  if (ok) ++written_;
  return;
#endif
  {
    std::lock_guard lock(mutex_);
    waiting_ = Job{file, std::move(bytes)};
    ++handedOver_;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void FurnitureWriter::flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

std::string FurnitureWriter::takeFailure() {
  std::lock_guard lock(mutex_);
  return std::exchange(failure_, {});
}

long FurnitureWriter::handedOver() const {
  std::lock_guard lock(mutex_);
  return handedOver_;
}

long FurnitureWriter::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

void FurnitureWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stop_; });
    // What is waiting is written even when asked to stop: it is the newest set.
    if (!waiting_) break;
    Job job = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    lock.unlock();
    std::string error;
    const bool ok = engine::kits::writeFileAtomically(job.file, job.bytes, error);
    lock.lock();
    writing_ = false;
    failure_ = ok ? std::string() : error;
    if (ok) ++written_;
    if (!waiting_) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace heist::safehouse
