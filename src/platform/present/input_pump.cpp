#include "platform/present/input_pump.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string keyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      return "space";
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_AC_BACK:
      return "escape";  // the phone's back button is the back key
    case SDLK_RETURN:
      return "return";
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_TAB:
      return "tab";
    case SDLK_BACKSPACE:
      return "backspace";
    case SDLK_DELETE:
      return "delete";
    case SDLK_LSHIFT:
      return "left shift";
    case SDLK_RSHIFT:
      return "right shift";
    case SDLK_LCTRL:
      return "left ctrl";
    case SDLK_RCTRL:
      return "right ctrl";
    case SDLK_LALT:
      return "left alt";
    case SDLK_RALT:
      return "right alt";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return "f" + std::to_string(key - SDLK_F1 + 1);
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
    return std::string(1, static_cast<char>(key));
  switch (key) {
    case SDLK_MINUS:
      return "-";
    case SDLK_EQUALS:
      return "=";
    case SDLK_COMMA:
      return ",";
    case SDLK_PERIOD:
      return ".";
    case SDLK_SLASH:
      return "/";
    default:
      return {};
  }
}

namespace {
// Moves the pointer without counting the jump as motion; the motion comes from SDL's
// relative values, which keep coming while the pointer is captured for looking.
void placeMouse(Input& input, Vec2 p) {
  Vec2 before = input.mousePosition();
  input.setMousePosition(p);
  input.addMouseDelta(before - p);
}
}  // namespace

Vec2 InputPump::toScreen(int x, int y) const {
  return {static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
}

bool InputPump::apply(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held keys stay held; repeats are not new presses
      std::string name = keyName(e.key.keysym.sym);
      if (name.empty()) return false;
      input.setKey(name, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
      Vec2 p = toScreen(e.motion.x, e.motion.y);
      placeMouse(input, p);
      input.addMouseDelta({static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)});
      if (phone_ && emulatedTouchDown_) input.touchMove(0, p);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
      if (button < 0) return false;
      Vec2 p = toScreen(e.button.x, e.button.y);
      placeMouse(input, p);
      input.setMouseButton(button, down);
      if (phone_ && button == 0) {
        if (down && !emulatedTouchDown_) input.touchDown(0, p);
        if (!down && emulatedTouchDown_) input.touchUp(0, p);
        emulatedTouchDown_ = down;
      }
      return true;
    }
    case SDL_MOUSEWHEEL:
      input.addScroll(static_cast<float>(e.wheel.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers come in 0..1 of the window; the game wants pixels from the bottom left.
      Vec2 p{e.tfinger.x * static_cast<float>(width_),
             (1.0f - e.tfinger.y) * static_cast<float>(height_)};
      // Finger ids are 64-bit and arbitrary; keep them small and stable per touch.
      int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      if (e.type == SDL_FINGERDOWN)
        input.touchDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        input.touchMove(id, p);
      else
        input.touchUp(id, p);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input.releaseAll();  // keys released while away must not stick
        emulatedTouchDown_ = false;
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace engine
