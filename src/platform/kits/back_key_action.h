// The touch kit's back key bound to a control: while its object is active, pressing the back
// key (the back button on a phone, Escape on a desktop) runs `onBack`. A press in the frame
// that switched it on is left to whatever switched it on, so a pause opened by the back key
// is not closed again by the same press.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {

class BackKeyAction : public Component {
 public:
  Event onBack;

  void OnEnable() override;
  void Update() override;

 private:
  std::uint32_t enabledFrame_ = 0;
};

}  // namespace engine
