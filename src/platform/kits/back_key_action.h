// The touch kit's back key bound to a control: while its object is active, its entry stands
// on the back key's stack (BackKeyStack), put on top each time the object is switched on, and
// a press of the back key (the back button on a phone, Escape on a desktop) that finds it on
// top runs `onBack`. The press that switched it on is not its own, so a pause opened by the
// back key is not closed again by the same press. A `fallback` action (the display's pause,
// the market's leave) is reached only when nothing else that holds the key is up.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/field_list.h"

namespace engine {

class BackKeyAction : public Component {
 public:
  HEIST_FIELDS(BackKeyAction);
  HEIST_FIELD(Event, onBack);
  HEIST_FIELD(bool, fallback) = false;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
