// A furniture button dragged out of the item bar: it follows the pointer, and where the drag
// ends outside the bar a piece of the chosen furniture is dropped and one taken from stock.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

namespace heist::safehouse {

class ItemDragHandler : public engine::Component,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  std::string name;                             // the item, also its stock key
  engine::Ref<engine::RectTransform> invscrol;  // the bar (tag "inscrl")

  void Start() override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
};

}  // namespace heist::safehouse
