/*
 * Turns pointer events into pressed and hovered flags, and those into a tint and a press depth.
 * The handlers do little more than set the flags; LateUpdate reads them once a frame to recolour
 * the target graphic and move the depth. The click sound comes from one shared object, found by
 * name or made on demand.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/event_system.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Selectable::LateUpdate() {
  applyTint();
  // Held with the pointer still over it: in; otherwise back out. Real time, 0.06 s each way.
  const bool in = pressed_ && hovered_ && isInteractable();
  const float step = world().time().unscaledDeltaTime / 0.06f;
  // At 0.015 s a frame the step is 0.25, so a full press takes four frames.
  pressDepth_ = std::clamp(pressDepth_ + (in ? step : -step), 0.0f, 1.0f);
}

void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  pressDepth_ = 0;
  applyTint();
}

void Selectable::clicked() {
  // Set outright, since a tap that begins and ends between two updates would otherwise leave no
  // depth; LateUpdate then lets it sink back.
  pressDepth_ = 1;
  playInterfaceClick(world());
}

namespace {
constexpr const char* kInterfaceSound = "InterfaceSound";
}

AudioSource* interfaceSoundSource(World& world) {
  // Objects already marked for destruction are passed over, as a source on one would soon be gone.
  for (GameObject* o : world.objectsNamed(kInterfaceSound))
    if (!o->destroyRequested())
      if (auto* s = o->getComponent<AudioSource>()) return s;
  GameObject* o = world.createObject(kInterfaceSound);
  world.dontDestroyOnLoad(o);
  auto* s = o->addComponent<AudioSource>();
  s->playOnAwake = false;
  s->clip = "press";
  return s;
}

void playInterfaceClick(World& world) {
  if (AudioSource* s = interfaceSoundSource(world)) s->playOneShot("press");
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  hovered_ = true;  // a finger lands where it presses
  Select();
}
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
}

// The first match wins: a pressed element that is also selected shows Pressed, and a selected one
// under the pointer shows Selected. Only `interactable` leads to Disabled; being inactive does
// not.
SelectionState Selectable::state() const {
  if (!interactable) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  EventSystem* es = EventSystem::current(world());
  if (es && es->selectedGameObject() == &gameObject()) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current(world())) es->setSelectedGameObject(&gameObject());
}

void Selectable::applyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color c = colors.normalColor;
  switch (state()) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  float m = colors.colorMultiplier;
  // Capped at 1: 0.78 with a multiplier of 1.5 would give 1.17.
  g->setTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m),
              std::min(1.0f, c.a * m)});
}

}  // namespace engine
