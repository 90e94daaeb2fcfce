// Turns SDL's events into the engine's input state: key names in lower case ("w", "space",
// "left shift", "f11", "up"), mouse buttons and position (pixels, origin at the bottom left),
// relative motion for looking, the wheel, touches (SDL fingers in screen pixels) and the back
// key (Escape; the phone's back button arrives as the same key). With phone emulation the
// left mouse button is finger 0.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/engine/input.h"

namespace engine {

// The engine's name for an SDL key, or empty for keys the game has no name for.
std::string keyName(SDL_Keycode key);

class InputPump {
 public:
  // Window size in pixels (for flipping y and scaling finger coordinates).
  void setWindowSize(int width, int height) { width_ = width, height_ = height; }
  void setPhoneEmulation(bool on) { phone_ = on; }
  // Feeds one event into `input`; returns true when the event was input.
  bool apply(const SDL_Event& event, Input& input);

 private:
  Vec2 toScreen(int x, int y) const;
  int width_ = 1280, height_ = 720;
  bool phone_ = false;
  bool emulatedTouchDown_ = false;
};

}  // namespace engine
