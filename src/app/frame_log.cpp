/*
 * Writes the timing line of each frame to a file and closes it with the process's peak memory.
 * Both times come from one clock reading, which then becomes the start of the next frame.
 */
#include "app/frame_log.h"

#include <sys/resource.h>

namespace heist {

namespace {
double ms(FrameLog::Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

FrameLog::~FrameLog() {
  if (!file_) return;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(file_, "# peak-resident-kb %ld\n", usage.ru_maxrss);
  std::fclose(file_);
}

bool FrameLog::open(const std::string& path) {
  // Opening again ends the earlier file without its memory line, which only the destructor writes.
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void FrameLog::frameEnded(const std::string& scene) {
  if (!file_) return;
  const auto now = Clock::now();
  // The first frame is measured from the start time given to the constructor, so it includes the
  // loading before it.
  std::fprintf(file_, "%.3f %.3f %s\n", ms(now - start_), ms(now - last_), scene.c_str());
  last_ = now;
}

}  // namespace heist
