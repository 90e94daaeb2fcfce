// A drop area of the edit screen: a drag that leaves its rectangle drops the chosen
// furniture (only the first drop after a choice places a piece).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"

namespace heist::safehouse {

class ItemDropHandler : public engine::Component, public engine::IDragHandler {
 public:
  static inline engine::InstanceSlot<ItemDropHandler> instance;

  void Awake() override;
  void OnDrag(engine::PointerEventData& data) override;
};

}  // namespace heist::safehouse
