/*
 * Keeps a smoothed frame time and draws it with the matching rate, while a second component on the
 * same object switches the drawing on or off. Update feeds the average that OnGUI turns into text.
 * The object outlives scene changes, so one installation is enough.
 */
#include "world/fps_display.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/settings.h"
#include "platform/engine/world.h"
#include "platform/ui/gui_labels.h"

namespace heist {

namespace {
constexpr const char* kSetting = "show-fps";
}

void FPSDisplay::Update() {
  // Each frame closes a tenth of the gap. From 0, steady 20 ms frames give 2.0, 3.8, then 5.42 ms,
  // so the first readings look too fast.
  deltaTime += (world().time().unscaledDeltaTime - deltaTime) * 0.1f;
}

std::string FPSDisplay::label(float dt) {
  // Before the first frame has been measured there is no rate to show.
  const long fps = dt > 0 ? std::lround(1.0 / dt) : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%ld fps)", dt * 1000.0, fps);
  return text;
}

void FPSDisplay::OnGUI() {
  engine::Vec2 screen = world().input().screenSize();
  const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
  engine::Rect rect{0, 0, static_cast<float>(w), static_cast<float>(rectHeight(h))};
  world().system<engine::GuiLabels>().label(rect, label(deltaTime), fontSize(h), kTextColor,
                                            engine::TextAnchor::UpperLeft);
}

void FPSDisplayKey::Awake() {
  if (auto* d = gameObject().getComponent<FPSDisplay>())
    d->setEnabled(world().settings().getBool(kSetting));
}

void FPSDisplayKey::Update() {
  if (!world().input().getKeyDown("f3")) return;
  if (auto* d = gameObject().getComponent<FPSDisplay>()) d->setEnabled(!d->enabled());
}

void declareFpsDisplaySettings(engine::Settings& settings) {
  settings.declare(kSetting, "false", "show the frame time and rate at the top left (F3 switches)",
                   engine::SettingRange::truth());
}

void installFpsDisplay(engine::World& world) {
  engine::GameObject* o = world.createObject("FPS Display");
  // The display goes on before the key component, whose Awake looks it up to apply the setting.
  o->addComponent<FPSDisplay>();
  o->addComponent<FPSDisplayKey>();
  world.dontDestroyOnLoad(o);
}

}  // namespace heist
