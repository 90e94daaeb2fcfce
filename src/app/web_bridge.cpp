#include "app/web_bridge.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <string>

#include <fmt/format.h>

#include "app/game.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/ad_service.h"
#include "platform/ui/rect_transform.h"

extern "C" void heist_exited(int status);  // web/heist_library.js

namespace heist {
namespace {
// The page calls in through plain C functions, so the one game they reach is kept here.
Game* gGame = nullptr;
}  // namespace

void attachWebBridge(Game& game) {
  gGame = &game;
}

void reportWebExit(int status) {
  gGame = nullptr;  // the game ends with main: the page's calls find none from now on
  heist_exited(status);
}

}  // namespace heist

extern "C" {

// {"scene":…,"frame":…,"time":…,"realtime":…,"fullScreenAd":FORMAT,"player":[x,y,z],"yaw":…}
// for the page's tests (the ad and the player only while there is one).
EMSCRIPTEN_KEEPALIVE const char* heist_web_state() {
  static std::string json;
  if (!heist::gGame) return "{}";
  engine::World& w = heist::gGame->world();
  const engine::Time& t = w.time();
  json = fmt::format(R"({{"scene":"{}","frame":{},"time":{:.4f},"realtime":{:.4f})",
                     w.activeSceneName(), t.frameCount, t.time, t.unscaledTime);
  if (auto* ads = w.findSystem<engine::sdk::AdService>(); ads && ads->shownFullScreen())
    json += fmt::format(R"(,"fullScreenAd":{})", static_cast<int>(*ads->shownFullScreen()));
  if (engine::GameObject* p = w.findWithTag("Player")) {
    const engine::Vec3 pos = p->transform().position();
    json += fmt::format(R"(,"player":[{:.3f},{:.3f},{:.3f}],"yaw":{:.2f})", pos.x, pos.y, pos.z,
                        p->transform().eulerAngles().y);
  }
  json += "}";
  return json.c_str();
}

// Where an interface object sits on the screen, for the page's touch tests:
// {"x":…,"y":…,"w":…,"h":…,"screen":[w,h]} in screen pixels from the bottom left, or {} when
// the path names no active interface object.
EMSCRIPTEN_KEEPALIVE const char* heist_web_rect(const char* path) {
  static std::string json;
  if (!heist::gGame || !path) return "{}";
  engine::World& w = heist::gGame->world();
  engine::GameObject* g = w.find(path);
  engine::RectTransform* rt = g ? g->getComponent<engine::RectTransform>() : nullptr;
  if (!rt) return "{}";
  const engine::Rect r = rt->worldRect();
  const engine::Vec2 screen = w.input().screenSize();
  json = fmt::format(R"({{"x":{:.1f},"y":{:.1f},"w":{:.1f},"h":{:.1f},"screen":[{:.0f},{:.0f}]}})",
                     r.x, r.y, r.width, r.height, screen.x, screen.y);
  return json.c_str();
}

// The browser's back key or gesture: the game's back key, pressed and let go.
EMSCRIPTEN_KEEPALIVE void heist_web_back() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
  }
}
}
#else
namespace heist {
void attachWebBridge(Game&) {}
void reportWebExit(int) {}
}  // namespace heist
#endif
