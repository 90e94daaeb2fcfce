/*
 * Keeps an on/off value, its check mark and its observers in step. setIsOn stores the value and
 * updates the mark before it notifies, so observers see the new state.
 */
#include "platform/ui/toggle.h"

#include "platform/engine/world.h"

namespace engine {

void invokeWithValue(const Event& event, World& world, const Value& value) {
  Event copy = event;  // listeners and calls stay as they are on the original
  for (Call& c : copy.calls)
    if (c.argument.isNone()) c.argument = value;
  copy.invoke(world);
}

void Toggle::Awake() {
  Selectable::Awake();
  showGraphic();
}

// isOn is public and can be written directly; the mark catches up here.
void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  showGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  Press();
}

void Toggle::Press() {
  if (!isInteractable()) return;
  clicked();
  setIsOn(!isOn);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn = on;
  showGraphic();
}

void Toggle::setIsOn(bool on) {
  if (on == isOn) return;
  setIsOnWithoutNotify(on);
  invokeWithValue(onValueChanged, world(), Value(on));
  // Iterates over a copy, so a listener may add another without upsetting the loop.
  auto listeners = valueListeners_;
  for (auto& fn : listeners) fn(on);
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->setEnabled(isOn);
}

}  // namespace engine
