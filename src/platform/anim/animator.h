// An animation controller: named states (with a length, looping or moving on to a next
// state), parameters (floats, whole numbers, flags and triggers) and trigger transitions,
// described by its fields. A missing state or parameter is ignored with one log line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace engine {

struct AnimatorState {
  HEIST_FIELDS(AnimatorState);
  HEIST_FIELD(std::string, name);
  HEIST_FIELD(float, length) = 1;  // seconds at speed 1
  HEIST_FIELD(bool, loop) = false;
  HEIST_FIELD(std::string, next);  // entered when a non-looping state ends; empty: stay
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  HEIST_FIELDS(AnimatorParameter);
  HEIST_FIELD(std::string, name);
  HEIST_FIELD(AnimatorParameterType, type) = AnimatorParameterType::Float;
  HEIST_FIELD(float, defaultValue) = 0;
};

// Fires when `trigger` is set while in `from` (empty: any state), and enters `to`.
struct AnimatorTransition {
  HEIST_FIELDS(AnimatorTransition);
  HEIST_FIELD(std::string, from);
  HEIST_FIELD(std::string, to);
  HEIST_FIELD(std::string, trigger);
};

class Animator : public Component {
 public:
  HEIST_FIELDS(Animator);
  HEIST_FIELD(std::vector<AnimatorState>, states);
  HEIST_FIELD(std::vector<AnimatorParameter>, parameters);
  HEIST_FIELD(std::vector<AnimatorTransition>, transitions);
  HEIST_FIELD(std::string, defaultState);  // the first state when empty
  HEIST_FIELD(float, speed) = 1;
  HEIST_FIELD(bool, unscaledTime) = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Enters a state at its start.
  void play(std::string_view state);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  bool isTriggerSet(std::string_view name) const;

  const std::string& currentState() const { return current_; }
  bool isInState(std::string_view name) const { return current_ == name; }
  float stateTime() const { return time_; }
  // Progress through the current state: 1 at its end (more for a looping state).
  float normalizedTime() const;
  // How many times a state has been entered since the animator woke.
  int entries(std::string_view state) const;

  // Takes triggers and moves the state's clock (the animation system calls it every frame).
  void advance(float dt);

 private:
  int parameterIndex(std::string_view name, const char* what) const;
  const AnimatorState* state(std::string_view name) const;
  void enter(const AnimatorState& s);
  void initialise();

  std::vector<float> values_;
  std::vector<int> entryCounts_;
  std::string current_;
  float time_ = 0;
  bool initialised_ = false;
};

}  // namespace engine
