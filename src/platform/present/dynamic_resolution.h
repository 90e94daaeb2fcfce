// The 3D view's resolution, held to the frame's time budget: the share of the window's
// pixels the view is drawn at steps down when frames run over the budget and back up when
// they have room, between a floor (the view keeps at least kFloorLines lines, and never less
// than a quarter of the window's) and the quality setting's own scale as its ceiling.
// The steps are whole fractions of the window (1/2, 1/3, 1/4) where they fall between the
// two, so the view is scaled up by whole pixels, plus the ceiling itself.
//
// Decisions use the median of the last kWindow frames and wait kWindow frames after each
// change. A step up that brings the frames over the budget again is undone, and the next try
// waits twice as long (up to kMaxBackoff windows), so the view does not flicker between two
// sizes on a frame that sits at the edge.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class DynamicResolution {
 public:
  static constexpr int kFloorLines = 360;
  static constexpr size_t kWindow = 30;
  static constexpr int kMaxBackoff = 16;
  static constexpr double kRaiseBelow = 0.6;   // of the budget: room to draw more pixels
  static constexpr double kLowerAbove = 0.95;  // of the budget: lower before it runs over

  explicit DynamicResolution(double budgetMs = 1000.0 / 60.0) : budgetMs_(budgetMs) {}

  // Sets the ceiling (the quality's scale) and the window's height; a new ceiling or size
  // starts again at the ceiling.
  void configure(float ceiling, int windowHeight);
  // The last frame's time (from the start of one drawn frame to the start of the next).
  void frameEnded(double ms);
  // The scale to draw the next frame's 3D view at.
  float scale() const { return levels_.empty() ? 1.0f : levels_[level_]; }
  float floor() const { return levels_.empty() ? 1.0f : levels_.back(); }
  float ceiling() const { return ceiling_; }
  int changes() const { return changes_; }  // level changes since configure()

 private:
  double median();
  void setLevel(size_t level);

  double budgetMs_;
  float ceiling_ = 0;
  int height_ = 0;
  std::vector<float> levels_;  // highest first
  size_t level_ = 0;
  std::array<double, kWindow> recent_{};
  size_t count_ = 0;     // frames since the last change, at most kWindow kept
  int wait_ = 0;         // frames to wait before the next raise
  int backoff_ = 1;      // windows to wait after a raise that was undone
  bool raised_ = false;  // the last change was a raise, not yet proven
  int changes_ = 0;
};

}  // namespace engine
