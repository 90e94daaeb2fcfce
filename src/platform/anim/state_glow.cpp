#include "platform/anim/state_glow.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/graphic.h"

namespace engine {

void StateGlow::Awake() {
  if (auto* g = gameObject().getComponent<Graphic>()) base_ = g->color;
  baseScale_ = transform().localScale();
  captured_ = true;
}

void StateGlow::LateUpdate() {
  auto* a = gameObject().getComponent<Animator>();
  if (!a) return;
  // Only a fresh entry lights: an animator that starts in the state (its first or default
  // one) has not been pressed.
  int n = a->entries(state);
  if (!seen_) {
    seen_ = true;
    entries_ = n;
  } else if (n != entries_) {
    // The animator's own start in its default state is not a press.
    const std::string& first = !a->defaultState.empty()
                                   ? a->defaultState
                                   : (a->states.empty() ? state : a->states[0].name);
    bool start = entries_ == 0 && n == 1 && first == state;
    entries_ = n;
    pressed_ = !start;
  }
  bool on = false;
  if (pressed_ && a->isInState(state)) {
    float length = 0;
    for (const AnimatorState& s : a->states)
      if (s.name == state) length = s.length;
    on = a->stateTime() < std::max(length, hold);
  }
  if (!on) pressed_ = false;
  if (on != lit_) apply(on);
  // A key played while the pad takes no input is dimmed by its button; its glow is not.
  if (lit_)
    if (auto* g = gameObject().getComponent<Graphic>()) g->setTint(Color::white());
}

void StateGlow::OnDisable() {
  if (lit_) apply(false);
}

void StateGlow::apply(bool on) {
  if (!captured_) Awake();
  lit_ = on;
  if (auto* g = gameObject().getComponent<Graphic>()) g->color = on ? litColor : base_;
  transform().setLocalScale(on ? baseScale_ * scale : baseScale_);
}

}  // namespace engine
