// An on/off switch. A click flips it; a change of the value runs onValueChanged, whose calls
// without an argument of their own receive the new value.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/field_list.h"
#include "platform/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  HEIST_FIELDS(Toggle);
  HEIST_FIELD(bool, isOn) = true;
  HEIST_FIELD(Event, onValueChanged);
  HEIST_FIELD(Ref<Graphic>, graphic);  // the check mark, shown while on

  void Awake() override;
  void LateUpdate() override;
  void OnPointerClick(PointerEventData& data) override;

  // Sets the value; a change runs the value-changed calls and listeners.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  // A code listener that receives the new value.
  void addValueListener(std::function<void(bool)> fn) { valueListeners_.push_back(std::move(fn)); }
  void Press();  // flips the value, as a click does (when interactable)

 private:
  void showGraphic();
  std::vector<std::function<void(bool)>> valueListeners_;
};

// Runs an event's calls with `value` as the argument of the calls that have none, then its
// listeners.
void invokeWithValue(const Event& event, World& world, const Value& value);

}  // namespace engine
