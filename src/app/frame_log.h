// --frame-log FILE: a line per frame, "MS_SINCE_START FRAME_MS SCENE", and at the end the
// process's peak resident memory ("# peak-resident-kb N"), for the budgets. Every kind of run
// writes it: windowed and headless, played or scripted (a script's every frame is a line).
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace heist {

class FrameLog {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FrameLog(Clock::time_point start) : start_(start), last_(start) {}
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // False when the file cannot be written.
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  // One line for the frame that has just ended; nothing when no file is open.
  void frameEnded(const std::string& scene);

 private:
  Clock::time_point start_, last_;
  std::FILE* file_ = nullptr;
};

}  // namespace heist
