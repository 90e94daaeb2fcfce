// The touch kit's back key bound to a control: while its object is active, pressing the back
// key (the back button on a phone, Escape on a desktop) runs `onBack`. A panel switched on by
// one back-key action first hears the next press, so a pause opened by the back key is not
// closed again by the same press.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {

class BackKeyAction : public Component {
 public:
  Event onBack;

  void Update() override;
};

}  // namespace engine
