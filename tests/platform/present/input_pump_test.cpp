// SDL events into the engine's input, without opening a display: SDL_Event is plain data.
#include <gtest/gtest.h>

#include "platform/present/input_pump.h"

namespace {

using namespace engine;

// Feeds handmade SDL events to an InputPump and checks the state they leave in Input. The two
// helpers build key and mouse button events, while window, motion and finger events are filled in
// by the tests. Each test passes events through apply in the order a player would cause them,
// calling endFrame where a new frame has to begin. The tests that check positions set the window
// size first, because flipping y and scaling fingers both depend on it.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
  // Zeroing also sets the event's mouse id to 0, which differs from SDL_TOUCH_MOUSEID, so these
  // count as real mouse clicks.
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(KeyNames, GameNamesForSdlKeys) {
  struct Case {
    SDL_Keycode key;
    const char* name;
  };
  // Escape and the phone's back key share one name, so game code asks for a single key on both
  // platforms.
  for (Case c : {Case{SDLK_w, "w"}, Case{SDLK_SPACE, "space"}, Case{SDLK_ESCAPE, "escape"},
                 Case{SDLK_AC_BACK, "escape"}, Case{SDLK_LSHIFT, "left shift"},
                 Case{SDLK_LCTRL, "left ctrl"}, Case{SDLK_F11, "f11"}, Case{SDLK_F12, "f12"},
                 Case{SDLK_RETURN, "return"}, Case{SDLK_7, "7"}, Case{SDLK_UP, "up"},
                 Case{SDLK_LEFT, "left"}, Case{SDLK_CAPSLOCK, ""}})
    EXPECT_EQ(keyName(c.key), c.name) << c.key;
}

TEST(InputPump, KeysHoldAcrossRepeatsAndReleaseOnFocusLoss) {
  Input in;
  InputPump pump;
  pump.apply(key(SDL_KEYDOWN, SDLK_w), in);
  EXPECT_TRUE(in.getKeyDown("w"));
  // Ending the frame clears the fresh press but keeps the key held, which is what the repeat is
  // checked against.
  in.endFrame();
  pump.apply(key(SDL_KEYDOWN, SDLK_w, true), in);  // auto-repeat: not a new press
  EXPECT_TRUE(in.getKey("w"));
  EXPECT_FALSE(in.getKeyDown("w"));
  // The key-up may go to another window once focus is lost, so held keys must be let go here or
  // they would stick.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  pump.apply(focus, in);
  EXPECT_FALSE(in.getKey("w"));
  // The phone's back button is the back key.
  pump.apply(key(SDL_KEYDOWN, SDLK_AC_BACK), in);
  EXPECT_TRUE(in.backPressed());
}

TEST(InputPump, MouseYIsFlippedAndLookMotionPointsUp) {
  Input in;
  InputPump pump;
  pump.setWindowSize(800, 600);
  pump.apply(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 0), in);
  // The engine's number for the right button is 1, unlike SDL's own constant.
  EXPECT_TRUE(in.getMouseButtonDown(1));
  EXPECT_EQ(in.mousePosition(), (Vec2{10, 599}));  // SDL's top row is the screen's top
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 20, m.motion.y = 590, m.motion.xrel = 5, m.motion.yrel = -3;
  pump.apply(m, in);
  // Rows count from 0, so the flip is 600 - 1 - 590 = 9.
  EXPECT_EQ(in.mousePosition(), (Vec2{20, 9}));
  EXPECT_EQ(in.mouseDelta(), (Vec2{5, 3}));  // moving the mouse up looks up
  EXPECT_EQ(in.touchCount(), 0);             // no touches from the mouse on a desktop
}

TEST(InputPump, FingersArriveInPixelsFromTheBottomLeft) {
  Input in;
  InputPump pump;
  pump.setWindowSize(1000, 500);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window from its top left: 0.25 * 1000 = 250
  // across, and (1 - 0.2) * 500 = 400 up.
  f.tfinger.x = 0.25f, f.tfinger.y = 0.2f;
  pump.apply(f, in);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 7);
  EXPECT_FLOAT_EQ(in.touch(0).position.x, 250);
  EXPECT_FLOAT_EQ(in.touch(0).position.y, 400);
  f.type = SDL_FINGERUP;
  pump.apply(f, in);
  // A lifted finger can still be read in the frame it ends.
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  // The mouse copies SDL makes of a touch are not counted twice.
  SDL_Event copy = button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
  copy.button.which = SDL_TOUCH_MOUSEID;
  // The false result tells the caller that the event was not used.
  EXPECT_FALSE(pump.apply(copy, in));
}

TEST(InputPump, PhoneEmulationMakesTheLeftButtonFingerZero) {
  Input in;
  InputPump pump;
  pump.setWindowSize(100, 100);
  pump.setPhoneEmulation(true);
  pump.apply(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 90), in);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  // The emulated finger takes the mouse's flip: 100 - 1 - 90 = 9.
  EXPECT_EQ(in.touch(0).position, (Vec2{10, 9}));
  in.endFrame();
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 30, m.motion.y = 80;
  pump.apply(m, in);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  pump.apply(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 80), in);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  // Only the end of the frame removes the finished touch, so the game gets one frame to see Ended.
  in.endFrame();
  EXPECT_EQ(in.touchCount(), 0);
  // A right click is no finger.
  pump.apply(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 80), in);
  EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
