#include "platform/present/game_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/engine/settings.h"
#include "platform/engine/world.h"
#include "platform/present/bitmap.h"
#include "platform/present/web_page.h"
#include "platform/render/cursor.h"

namespace engine {

WindowOptions WindowOptions::fromSettings(const Settings& s) {
  WindowOptions o;
  o.width = std::max(160, s.getInt("window-width"));
  o.height = std::max(120, s.getInt("window-height"));
  o.phone = s.getBool("phone");
  if (s.isDeclared("vsync")) o.vsync = s.getBool("vsync");
  if (s.isDeclared("fullscreen")) o.fullscreen = s.getBool("fullscreen");
  if (s.isDeclared("assets-dir")) o.assetsDir = s.getString("assets-dir");
  if (s.isDeclared("sound")) o.sound = s.getBool("sound");
  if (s.isDeclared("dynamic-resolution")) o.dynamicResolution = s.getBool("dynamic-resolution");
  return o;
}

void declarePresentSettings(Settings& settings) {
  settings.declare("vsync", "true", "wait for the display's refresh between frames",
                   SettingRange::truth());
  settings.declare("fullscreen", "false", "start in full screen (F11 switches)",
                   SettingRange::truth());
  settings.declare("sound", "true", "open the sound device (without one the game runs silent)",
                   SettingRange::truth());
  settings.declare("dynamic-resolution", "true",
                   "draw the 3D view at fewer pixels when frames run long (the quality's "
                   "resolution is the most it draws)",
                   SettingRange::truth());
}

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
  close();
}

namespace {

// Core profile first; ES 3.0 where the driver has no 3.3 core (phones, some embedded GPUs).
SDL_GLContext makeContext(SDL_Window* w, GlDialect& dialect) {
  // SDL keeps these attributes until they are overwritten and reads them when a context is
  // created, so the fallback below must set all three again.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  if (SDL_GLContext c = SDL_GL_CreateContext(w)) {
    dialect = GlDialect::DesktopCore33;
    return c;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  dialect = GlDialect::Es30;
  return SDL_GL_CreateContext(w);
}

}  // namespace

bool GameWindow::open(World& world, const WindowOptions& options, std::string& error) {
  close();
  world_ = &world;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  context_ = makeContext(window_, dialect_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 core or OpenGL ES 3.0 context: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (!gl_.load(error) || !scene_.init(gl_, dialect_, error) ||
      !painter_.init(gl_, dialect_, error)) {
    close();
    return false;
  }
  ui_.init(options.fontFile, options.assetsDir.empty() ? "" : options.assetsDir / "pictures",
           world.log());
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  fullscreen_ = options.fullscreen;
  qualityKey_ = options.qualityKey;
  dynamicResolution_ = options.dynamicResolution;
  vsync_ = options.vsync;
  lastDraw_ = {};
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  pump_.setWindowSize(width_, height_);
  pump_.setPhoneEmulation(options.phone);
  world.input().setScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
  if (options.phone) world.app().setPlatform(Application::Platform::Phone);
  const char* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
  world.log().info("window", std::string("OpenGL ") + (version ? version : "?") + ", " +
                                 std::to_string(width_) + "x" + std::to_string(height_));
  // The game still plays without sound: a failed device is logged by the device itself.
  if (options.sound) audio_.open(world, {options.audioDriver, 44100, 1024});
  // A scene change holds the frame: the loading screen is drawn at each of its stages.
  world.setSceneLoadPresenter([this] { presentLoading(); });
  quit_ = false;
  return true;
}

void GameWindow::close() {
  // The presenter captures `this`, so the world must drop it before the window goes away.
  if (world_ && window_) world_->setSceneLoadPresenter({});
  audio_.close();
  // GL deletes objects in the current context, so this one is made current before anything is
  // released.
  if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
  // The UI gives back its resources through the painter, so this comes before the painter is
  // destroyed.
  if (context_) ui_.release(painter_);
  painter_.destroy();
  scene_.destroy();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  window_ = nullptr;
  layers_.clear();
  cursorLocked_ = false;
}

// Uses the desktop's own resolution instead of switching the display mode. The resulting size
// change comes back as a window event, which pumpEvents handles.
void GameWindow::setFullscreen(bool on) {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  fullscreen_ = on;
}

// Drains the whole queue before returning, so events queued behind a quit are still applied. The
// quit flag stays set until the next open.
bool GameWindow::pumpEvents() {
  if (!window_) return false;
  Input& input = world_->input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                      e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      SDL_GL_GetDrawableSize(window_, &width_, &height_);
      pump_.setWindowSize(width_, height_);
      input.setScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
    }
    // Skipping repeats keeps a held F11 from flipping the mode back and forth, and a held F12 from
    // writing a file per repeat.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      if (e.key.keysym.sym == SDLK_F11) setFullscreen(!fullscreen_);
      if (e.key.keysym.sym == SDLK_F12) takeKeyScreenshot();
    }
    pump_.apply(e, input);
  }
  followCursor();
  return !quit_;
}

// Without a Cursor system the pointer is free and visible, and on mobile it is never captured.
// Relative mode changes only when the wanted state differs from the last one applied. SDL hides
// the pointer in that mode, so visibility is set only while it is free.
void GameWindow::followCursor() {
  Cursor* cursor = world_->findSystem<Cursor>();
  bool want = cursor && cursor->locked && !world_->app().isMobile();
  if (want != cursorLocked_) {
    SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
    cursorLocked_ = want;
  }
  if (!want) SDL_ShowCursor(cursor && !cursor->visible ? SDL_DISABLE : SDL_ENABLE);
}

void GameWindow::render() {
  int level = qualityKey_.empty() ? 2 : world_->prefs().getInt(qualityKey_, 0);
  RenderQuality quality = RenderQuality::forLevel(level);
  if (dynamicResolution_) {
    resolution_.configure(quality.resolutionScale, height_);
    quality.resolutionScale = resolution_.scale();
  }
  viewScale_ = quality.resolutionScale;
  scene_.draw(*world_, width_, height_, quality);
  if (!scene_.programError().empty() && !programErrorLogged_) {
    world_->log().error("window", "a shader did not build: " + scene_.programError());
    programErrorLogged_ = true;
  }
  painter_.begin(width_, height_);
  ui_.draw(*world_, painter_, width_, height_);
  for (Layer& layer : layers_) layer(painter_, width_, height_);
  if (world_->sceneLoad().showing) ui_.drawLoading(world_->sceneLoad(), painter_, width_, height_);
  painter_.end();
}

void GameWindow::presentLoading() {
  if (!window_) return;
  // A swap may wait for the display's refresh: stages that follow each other within a frame
  // are not each shown, so the bar never makes a load slower by more than a frame or so.
  const auto now = std::chrono::steady_clock::now();
  if (world_->sceneLoad().stage != SceneLoadStage::Reading &&
      now - lastLoadingShown_ < std::chrono::milliseconds(25))
    return;
  lastLoadingShown_ = now;
  gl_.Viewport(0, 0, width_, height_);
  gl_.ClearColor(0, 0, 0, 1);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  painter_.begin(width_, height_);
  ui_.drawLoading(world_->sceneLoad(), painter_, width_, height_);
  painter_.end();
  SDL_GL_SwapWindow(window_);
  // In the browser a picture shows only once the page has its turn.
  web::waitNextFrame();
}

void GameWindow::draw() {
  if (!window_ || web::contextLost()) return;
  if (web::takeContextRestored()) rebuildGraphics();
  // The time from one drawn frame to the next: what the view's resolution holds to budget.
  // Waiting for the display's refresh is not work: with vsync the swap's time is left out
  // (else every frame would read as a full 60 fps frame and the view would drop for nothing).
  using Clock = std::chrono::steady_clock;
  const auto now = Clock::now();
  if (lastDraw_ != Clock::time_point{})
    resolution_.frameEnded(std::chrono::duration<double, std::milli>(now - lastDraw_).count() -
                           (vsync_ ? lastSwapMs_ : 0.0));
  lastDraw_ = now;
  render();
  const auto swapStart = Clock::now();
  SDL_GL_SwapWindow(window_);
  lastSwapMs_ = std::chrono::duration<double, std::milli>(Clock::now() - swapStart).count();
}

void GameWindow::rebuildGraphics() {
  // Every GL name died with the lost context: forget them and make each one again. The
  // world's state is untouched; the pictures and glyphs are uploaded again as they are drawn.
  ui_.release(painter_);
  painter_.destroy();
  scene_.destroy();
  std::string error;
  if (!gl_.load(error) || !scene_.init(gl_, dialect_, error) ||
      !painter_.init(gl_, dialect_, error))
    world_->log().error("window", "the GL context came back but cannot be rebuilt: " + error);
  else
    world_->log().info("window",
                       "the GL context came back; every mesh, picture and shader rebuilt");
}

bool GameWindow::screenshot(const std::filesystem::path& file, std::string& error) {
  if (!window_) {
    error = "no window is open";
    return false;
  }
  // Renders afresh because the back buffer's contents are undefined after a swap. Nothing is
  // swapped here, so the capture itself does not appear on screen.
  render();
  gl_.Finish();
  Bitmap img(width_, height_);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  img.flipRows();  // GL reads from the bottom row up
  // Alpha is every fourth byte, at 3, 7, 11 and so on. Forcing it opaque keeps blending leftovers
  // from making parts of the PNG transparent.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return writePng(file, img, error);
}

void GameWindow::takeKeyScreenshot() {
  std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The frame count tells apart shots taken within the same second.
  std::filesystem::path file =
      world_->app().dataPath() / ("screenshot-" + std::string(stamp) + "-" +
                                  std::to_string(world_->time().frameCount) + ".png");
  std::string error;
  if (screenshot(file, error))
    world_->log().info("window", "screenshot " + file.string());
  else
    world_->log().warn("window", "screenshot failed: " + error);
}

int runWindowed(World& world, const WindowOptions& options, std::function<bool()> onFrame) {
  GameWindow window;
  std::string error;
  if (!window.open(world, options, error)) {
    world.log().error("window", error);
    return 2;
  }
  world.setRendering(true);
  world.app().setLaunchExternal(true);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (window.pumpEvents() && !world.app().quitRequested()) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    world.step(dt);
    window.draw();
    if (onFrame && !onFrame()) break;
    // In the browser each frame is one turn of the page's animation frame; after the page was
    // hidden the clock starts again rather than counting the time away as one frame.
    web::frameEnded();
    if (web::waitNextFrame()) last = Clock::now();
  }
  world.setRendering(false);
  window.close();
  return 0;
}

}  // namespace engine
