// Input state for one frame: keys by name, the mouse, touches and the back key.
// The window feeds it in play, the automation runner in tests; the world clears the
// per-frame flags at the end of every frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin at the bottom left
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Key names are lower case: "w", "space", "escape", "left shift", "e", "f11", "mouse 0"…
  bool getKey(std::string_view name) const;
  bool getKeyDown(std::string_view name) const;
  bool getKeyUp(std::string_view name) const;
  bool anyKeyDown() const { return anyDown_ && !blocked_; }

  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mouse_; }
  Vec2 mouseDelta() const { return blocked_ ? Vec2{} : mouseDelta_; }
  float scrollDelta() const { return blocked_ ? 0.0f : scroll_; }

  int touchCount() const { return static_cast<int>(touches().size()); }
  const Touch& touch(int index) const { return touches().at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return blocked_ ? kNoTouches : touches_; }

  // While blocked (something outside the game, a full-screen ad, has the screen) the game's
  // queries above see no key, button, touch, motion or scroll; feeding goes on as usual.
  void setBlocked(bool blocked) { blocked_ = blocked; }
  bool blocked() const { return blocked_; }
  // Where a press began this frame (mouse button 0 or a touch), blocked or not: for whatever
  // holds the screen.
  std::optional<Vec2> pressBeganUnblocked() const;

  // The platform's back key (Escape on a desktop, the back button on a phone).
  bool backPressed() const { return getKeyDown("escape"); }

  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 size) { screen_ = size; }
  // The screen's short side in inches, 0 when unknown (a desktop window). A phone keeps its
  // inches when its pixels change (a resized emulation, the runner's screen sizes), so its
  // density follows its pixels.
  void setScreenShortSideInches(float inches) { shortSideInches_ = inches > 0 ? inches : 0; }
  float screenShortSideInches() const { return shortSideInches_; }
  // Dots per inch of the screen, 0 when unknown.
  float screenDpi() const {
    const float side = screen_.x < screen_.y ? screen_.x : screen_.y;
    return shortSideInches_ > 0 && side > 0 ? side / shortSideInches_ : 0;
  }

  // Feeding.
  void setKey(std::string_view name, bool down);
  void setMouseButton(int button, bool down);
  void setMousePosition(Vec2 p);
  void addMouseDelta(Vec2 d) { mouseDelta_ += d; }
  void addScroll(float s) { scroll_ += s; }
  void touchDown(int fingerId, Vec2 p);
  void touchMove(int fingerId, Vec2 p);
  void touchUp(int fingerId, Vec2 p);
  void releaseAll();
  // Called by the world at the end of a frame.
  void endFrame();

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  const KeyState* key(std::string_view name) const;
  std::unordered_map<std::string, KeyState> keys_;
  KeyState mouseButtons_[3];
  Vec2 mouse_, mouseDelta_;
  float scroll_ = 0;
  std::vector<Touch> touches_;
  Vec2 screen_{1920, 1080};
  float shortSideInches_ = 0;
  bool anyDown_ = false;
  bool blocked_ = false;
  static const std::vector<Touch> kNoTouches;
};

}  // namespace engine
