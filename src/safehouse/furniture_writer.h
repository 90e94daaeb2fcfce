// Writes the furniture file off the frame. The frame hands over the whole file's bytes and
// goes on; a thread of its own replaces the file with them (atomically: a kill leaves the
// old file or the new one, whole). Bytes handed over while a write is under way wait in one
// slot, and a newer set replaces an older one still waiting there: the last set wins, and
// no set is written after a newer one.
//
// The thread starts with the first write of the process, so a process that only reads
// (or forks before writing) has none.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace heist::safehouse {

class FurnitureWriter {
 public:
  FurnitureWriter() = default;
  // Writes what is still waiting, then stops the thread.
  ~FurnitureWriter();
  FurnitureWriter(const FurnitureWriter&) = delete;
  FurnitureWriter& operator=(const FurnitureWriter&) = delete;

  // Hands over the file's new bytes; returns at once.
  void write(const std::filesystem::path& file, std::string bytes);
  // Returns once every set handed over has been written (or has failed).
  void flush();
  // The reason the last finished write failed, once; empty when it worked (or was taken).
  std::string takeFailure();
  // Sets handed over and sets written since the start (a set replaced while waiting is
  // handed over but never written).
  long handedOver() const;
  long written() const;

 private:
  struct Job {
    std::filesystem::path file;
    std::string bytes;
  };
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job is waiting, or the thread should stop
  std::condition_variable idle_;  // nothing is waiting or being written
  std::optional<Job> waiting_;
  bool writing_ = false;
  bool stop_ = false;
  std::string failure_;
  long handedOver_ = 0;
  long written_ = 0;
  std::thread thread_;
};

}  // namespace heist::safehouse
