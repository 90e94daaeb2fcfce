// A push button: a click on it (pointer down and up over it) runs its onClick calls, unless
// it is not interactable.
#pragma once

#include "platform/engine/event.h"
#include "platform/engine/field_list.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  HEIST_FIELDS(Button);
  HEIST_FIELD(Event, onClick);

  void OnPointerClick(PointerEventData& data) override;
  // Runs the click as a pointer would; nothing happens when the button is not interactable.
  void Press();
};

}  // namespace engine
