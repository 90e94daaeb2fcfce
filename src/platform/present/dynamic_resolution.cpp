/*
 * Chooses the view's scale from a short list sorted from largest to smallest, so a higher level
 * means fewer pixels. configure() builds the list, frameEnded() gathers frame times and judges
 * their median, and setLevel() empties the window so that times measured at the old scale never
 * count for the new one.
 */
#include "platform/present/dynamic_resolution.h"

#include <algorithm>

namespace engine {

void DynamicResolution::configure(float ceiling, int windowHeight) {
  ceiling = std::clamp(ceiling, 0.25f, 1.0f);
  if (ceiling == ceiling_ && windowHeight == height_ && !levels_.empty()) return;
  ceiling_ = ceiling;
  height_ = windowHeight;
  const float floor = std::clamp(
      windowHeight > 0 ? static_cast<float>(kFloorLines) / static_cast<float>(windowHeight) : 1.0f,
      0.25f, ceiling);
  levels_ = {ceiling};
  for (int d = 2; d <= 4; ++d) {
    const float s = 1.0f / static_cast<float>(d);
    // With a ceiling of 1 and 1080 lines the floor is 360/1080, giving 1, 1/2 and 1/3 but not 1/4.
    // The slack keeps 1/3 in despite rounding.
    if (s < ceiling - 1e-4f && s >= floor - 1e-4f) levels_.push_back(s);
  }
  level_ = 0;
  count_ = 0;
  wait_ = 0;
  backoff_ = 1;
  raised_ = false;
  changes_ = 0;
}

double DynamicResolution::median() {
  const size_t n = std::min(count_, kWindow);
  std::array<double, kWindow> sorted = recent_;
  // Partly sorts a copy, since recent_ is a ring that later frames overwrite by position.
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n / 2),
                   sorted.begin() + static_cast<std::ptrdiff_t>(n));
  return sorted[n / 2];
}

void DynamicResolution::setLevel(size_t level) {
  raised_ = level < level_;
  level_ = level;
  count_ = 0;
  ++changes_;
}

void DynamicResolution::frameEnded(double ms) {
  if (levels_.size() < 2) return;
  recent_[count_ % kWindow] = ms;
  ++count_;
  if (wait_ > 0) --wait_;
  if (count_ < kWindow) return;
  const double m = median();
  if (m > budgetMs_ * kLowerAbove && level_ + 1 < levels_.size()) {
    // Over the budget. A raise that did this is undone and the next one waits longer.
    if (raised_) {
      // The first undone raise waits 2 * 30 = 60 frames, the next 120, up to 480.
      backoff_ = std::min(backoff_ * 2, kMaxBackoff);
      wait_ = backoff_ * static_cast<int>(kWindow);
    }
    setLevel(level_ + 1);
  } else if (m < budgetMs_ * kRaiseBelow && level_ > 0 && wait_ == 0) {
    setLevel(level_ - 1);
  } else if (raised_ && count_ >= 2 * kWindow) {
    raised_ = false;  // the raise held: later ones need not wait longer
    backoff_ = 1;
  }
}

}  // namespace engine
