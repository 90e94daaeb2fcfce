/*
 * Runs a small state machine from the lists in the component's public fields. The setters store
 * parameter values, and advance, called by the animation system while the component is enabled,
 * spends triggers on transitions, moves the clock and follows next links. A change of state goes
 * through enter, which restarts the clock and counts the entry; StateGlow reads those counts to
 * notice a press. values_ and entryCounts_ run parallel to parameters and states by index, so
 * those lists may grow at the end but not be reordered while in use.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

// The description may be filled in after the component woke (code-built objects): values and
// the first state catch up on the next use.
void Animator::initialise() {
  // Adds values just for parameters that have none yet, so values already set survive a later
  // call. Triggers start unset whatever their default says.
  while (values_.size() < parameters.size()) {
    const AnimatorParameter& p = parameters[values_.size()];
    values_.push_back(p.type == AnimatorParameterType::Trigger ? 0 : p.defaultValue);
  }
  if (entryCounts_.size() < states.size()) entryCounts_.resize(states.size(), 0);
  if (initialised_ && !current_.empty()) return;
  const AnimatorState* start =
      defaultState.empty() ? (states.empty() ? nullptr : &states[0]) : state(defaultState);
  // With no state to start in, initialised_ stays false and the next use tries again.
  if (!start) return;
  initialised_ = true;
  enter(*start);
}

void Animator::Awake() {
  initialise();
}
void Animator::OnEnable() {
  world().system<AnimationSystem>().add(this);
}
void Animator::OnDisable() {
  world().system<AnimationSystem>().remove(this);
}
void Animator::OnDestroy() {
  world().system<AnimationSystem>().remove(this);
}

const AnimatorState* Animator::state(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::enter(const AnimatorState& s) {
  current_ = s.name;
  time_ = 0;
  // The index comes from pointer arithmetic, so s must be an element of states itself, not a copy.
  size_t i = static_cast<size_t>(&s - states.data());
  if (entryCounts_.size() != states.size()) entryCounts_.resize(states.size(), 0);
  if (i < entryCounts_.size()) ++entryCounts_[i];
}

int Animator::entries(std::string_view name) const {
  for (size_t i = 0; i < states.size() && i < entryCounts_.size(); ++i)
    if (states[i].name == name) return entryCounts_[i];
  return 0;
}

// Playing the current state again restarts it and counts as another entry.
void Animator::play(std::string_view name) {
  initialise();
  if (const AnimatorState* s = state(name)) {
    enter(*s);
    return;
  }
  // The key joins instance and name, so a call repeated each frame logs one line per animator and
  // missing state.
  world().log().once(
      "anim:state:" + std::to_string(instanceId()) + ":" + std::string(name), "anim",
      gameObject().name() + ": the animator has no state \"" + std::string(name) + "\"");
}

int Animator::parameterIndex(std::string_view name, const char* what) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  world().log().once(
      "anim:param:" + std::to_string(instanceId()) + ":" + std::string(name), "anim",
      gameObject().name() + ": the animator has no " + what + " \"" + std::string(name) + "\"");
  return -1;
}

void Animator::setTrigger(std::string_view name) {
  initialise();
  if (int i = parameterIndex(name, "trigger"); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
  initialise();
  if (int i = parameterIndex(name, "trigger"); i >= 0) values_[static_cast<size_t>(i)] = 0;
}
bool Animator::isTriggerSet(std::string_view name) const {
  // Unlike getFloat, this neither initialises nor logs: an unknown name or a value not yet created
  // reads as unset.
  for (size_t i = 0; i < parameters.size() && i < values_.size(); ++i)
    if (parameters[i].name == name) return values_[i] != 0;
  return false;
}

void Animator::setFloat(std::string_view name, float v) {
  initialise();
  if (int i = parameterIndex(name, "parameter"); i >= 0) values_[static_cast<size_t>(i)] = v;
}
float Animator::getFloat(std::string_view name) const {
  // A getter may be the first use after the fields were filled in, so it has to catch up too,
  // despite being const.
  const_cast<Animator*>(this)->initialise();
  int i = parameterIndex(name, "parameter");
  return i >= 0 && static_cast<size_t>(i) < values_.size() ? values_[static_cast<size_t>(i)] : 0;
}
void Animator::setInteger(std::string_view name, int v) {
  setFloat(name, static_cast<float>(v));
}
int Animator::getInteger(std::string_view name) const {
  // Whole numbers are stored as floats, exact up to 2^24; a fraction set through setFloat is cut
  // toward zero.
  return static_cast<int>(getFloat(name));
}
void Animator::setBool(std::string_view name, bool v) {
  setFloat(name, v ? 1.0f : 0.0f);
}
bool Animator::getBool(std::string_view name) const {
  return getFloat(name) != 0;
}

float Animator::normalizedTime() const {
  const AnimatorState* s = state(current_);
  // A missing state or a length of 0 counts as finished, which also avoids dividing by zero.
  return s && s->length > 0 ? time_ / s->length : 1;
}

void Animator::advance(float dt) {
  initialise();
  // One trigger transition per step, the first that matches, in the order they are listed.
  for (const AnimatorTransition& t : transitions) {
    if (!t.from.empty() && t.from != current_) continue;
    int i = -1;
    for (size_t k = 0; k < parameters.size(); ++k)
      if (parameters[k].name == t.trigger && parameters[k].type == AnimatorParameterType::Trigger)
        i = static_cast<int>(k);
    if (i < 0 || values_[static_cast<size_t>(i)] == 0) continue;
    // The trigger is spent before the target is looked up, so a transition to an unknown state
    // still uses it up and ends the search.
    values_[static_cast<size_t>(i)] = 0;
    if (const AnimatorState* s = state(t.to)) enter(*s);
    break;
  }
  // This also runs after a transition, so the state just entered already gets this step's time.
  time_ += dt * speed;
  const AnimatorState* s = state(current_);
  // The overshoot is dropped and one link is followed per call: a state of length 0.2 stepped by
  // 0.5 enters its next at time 0.
  if (s && !s->loop && !s->next.empty() && time_ >= s->length)
    if (const AnimatorState* n = state(s->next)) enter(*n);
}

}  // namespace engine
