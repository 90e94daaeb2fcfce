// The game's window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 where core is not
// to be had), the input pump, the 3D view, the 2D layers over it (the canvases, then the
// immediate-mode labels), screenshots, F11 for full screen and F12 for a screenshot in the
// data folder.
//
//   GameWindow window;
//   if (!window.open(world, WindowOptions::fromSettings(world.settings()), error)) ...
//   while (window.pumpEvents()) { world.step(dt); window.draw(); }
#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/present/audio_device.h"
#include "platform/present/dynamic_resolution.h"
#include "platform/present/gl_api.h"
#include "platform/present/input_pump.h"
#include "platform/present/painter_2d.h"
#include "platform/present/scene_renderer.h"
#include "platform/present/ui_layer.h"

namespace engine {

class Settings;
class World;

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool phone = false;   // touches from the mouse, the phone platform flag set
  bool hidden = false;  // no window on screen (benchmarks); drawing still happens
  bool sound = true;    // open the sound device and play the world's audio sources
  // The 3D view's resolution follows the frame's time between a floor and the quality's
  // scale (dynamic_resolution.h); off: always the quality's scale.
  bool dynamicResolution = true;
  std::string audioDriver;  // an SDL audio driver by name; empty: SDL's choice
  std::string title = "heist";
  std::filesystem::path assetsDir;  // pictures come from assetsDir/pictures
  std::filesystem::path fontFile = HEIST_FONT_FILE;
  // The stored setting holding the quality (0 low, 1 medium, 2 high); empty: always high.
  std::string qualityKey = "Graphic";
  static WindowOptions fromSettings(const Settings& settings);
};

// Declares the window's settings (vsync, fullscreen) beside the engine's size and phone ones.
void declarePresentSettings(Settings& settings);

class GameWindow {
 public:
  // A 2D layer drawn over the 3D view every frame after the canvases, in the order added.
  using Layer = std::function<void(Painter2D& painter, int width, int height)>;

  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  bool open(World& world, const WindowOptions& options, std::string& error);
  bool isOpen() const { return window_ != nullptr; }
  // Feeds the frame's events into the world's input; false once the window is closed.
  bool pumpEvents();
  // Draws the world's current state and shows it.
  void draw();
  // Draws the current state and writes it to a PNG (rows as on screen).
  bool screenshot(const std::filesystem::path& file, std::string& error);
  void close();

  void addLayer(Layer layer) { layers_.push_back(std::move(layer)); }
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  int width() const { return width_; }
  int height() const { return height_; }
  GlDialect dialect() const { return dialect_; }
  const gl::Api& gl() const { return gl_; }
  Painter2D& painter() { return painter_; }
  UiLayer& ui() { return ui_; }
  AudioDevice& audio() { return audio_; }
  size_t lastInstanceCount() const { return scene_.lastInstanceCount(); }
  size_t lastCulledCount() const { return scene_.lastCulledCount(); }
  size_t lastDrawCount() const { return scene_.lastDrawCount(); }
  size_t lastTriangleCount() const { return scene_.lastTriangleCount(); }
  // The scale the last frame's 3D view was drawn at.
  float viewScale() const { return viewScale_; }

 private:
  void render();
  // Draws the loading screen alone and shows it, while a scene change holds the frame.
  void presentLoading();
  void followCursor();
  // After a lost GL context came back: every mesh, picture and shader made again.
  void rebuildGraphics();
  void takeKeyScreenshot();

  World* world_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  gl::Api gl_;
  GlDialect dialect_ = GlDialect::DesktopCore33;
  InputPump pump_;
  AudioDevice audio_;
  SceneRenderer scene_;
  Painter2D painter_;
  UiLayer ui_;
  std::vector<Layer> layers_;
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool cursorLocked_ = false;
  bool quit_ = false;
  std::string qualityKey_;
  bool programErrorLogged_ = false;
  std::chrono::steady_clock::time_point lastLoadingShown_{};
  DynamicResolution resolution_;
  bool dynamicResolution_ = true;
  float viewScale_ = 1;
  std::chrono::steady_clock::time_point lastDraw_{};
  double lastSwapMs_ = 0;
  bool vsync_ = false;
};

// Plays the world in a window at real time until it closes or the game quits: pump, step,
// draw. `onFrame` runs after each drawn frame; returning false stops. Returns the exit
// status (0, or 2 when no window can be opened).
int runWindowed(World& world, const WindowOptions& options, std::function<bool()> onFrame = {});

}  // namespace engine
