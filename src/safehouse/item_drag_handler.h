// A furniture button dragged out of the item bar: it follows the pointer, and where the drag
// ends outside the bar a piece of the chosen furniture is dropped and one taken from stock.
// A drag cut short (the button switched off, as leaving edit mode does) is cancelled: the
// button goes home, nothing is dropped, and taps select pieces again.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

namespace heist::safehouse {

class ItemDragHandler : public engine::Component,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  HEIST_FIELDS(ItemDragHandler);
  HEIST_FIELD(std::string, name);                             // the item, also its stock key
  HEIST_FIELD(engine::Ref<engine::RectTransform>, invscrol);  // the bar (tag "inscrl")

  void Start() override;
  void OnDisable() override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void cancelDrag();
  bool dragging() const { return dragging_; }

 private:
  bool dragging_ = false;   // a drag of this button is under way
  bool cancelled_ = false;  // its end, should it still come, is ignored
};

}  // namespace heist::safehouse
