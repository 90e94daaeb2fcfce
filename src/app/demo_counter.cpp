/*
 * Counts game seconds and button presses, keeps both in the settings store and shows them on a
 * label. Starting reads the stored counts before the routine and the timed ring begin, so counting
 * goes on from the last saved numbers. A separate component only jumps to a named scene.
 */
#include "app/demo_counter.h"

#include <fmt/format.h>

#include "platform/engine/saturating_sum.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace heist {

void DemoCounter::Start() {
  ticks = world().prefs().getInt("DemoTicks", 0);
  presses = world().prefs().getInt("DemoPresses", 0);
  startRoutine(count());
  // The method is found by this string, so the two must be renamed together.
  invoke("Ring", ringDelay);
  show();
}

engine::Routine DemoCounter::count() {
  for (;;) {
    // The wait comes first: a stored 5 becomes 6 one second after Start, not at once.
    co_await engine::WaitForSeconds{1.0f};
    ticks = engine::saturatingAdd(ticks, 1);
    world().prefs().setInt("DemoTicks", ticks);
    show();
  }
}

void DemoCounter::Press() {
  presses = engine::saturatingAdd(presses, 1);
  world().prefs().setInt("DemoPresses", presses);
  show();
}

void DemoCounter::Ring() {
  rang = true;
  world().prefs().setInt("DemoRang", 1);
  show();
}

void DemoCounter::show() {
  engine::GameObject* g = label.get();
  engine::Component* text = g ? g->getComponent("Text") : nullptr;
  // Without a label or its Text the counts are still kept and saved, just not shown.
  if (!text) return;
  std::string error;
  world().registry().setField(
      *text, "text",
      engine::Value(fmt::format("seconds {}  presses {}{}", ticks, presses, rang ? "  ring!" : "")),
      error);
}

}  // namespace heist

namespace heist {

void StartupJump::Start() {
  if (!scene.empty()) world().loadScene(scene);
}

}  // namespace heist
