// Calls bound to pointer events of an object: each entry names an event kind and the calls
// (or code listeners) it runs.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/field_list.h"
#include "platform/ui/event_handlers.h"

namespace engine {

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
  Drop,
  Scroll
};

struct EventTriggerEntry {
  HEIST_FIELDS(EventTriggerEntry);
  HEIST_FIELD(EventTriggerType, eventID) = EventTriggerType::PointerClick;
  HEIST_FIELD(Event, callback);
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
 public:
  HEIST_FIELDS(EventTrigger);
  HEIST_FIELD(std::vector<EventTriggerEntry>, triggers);

  // Adds an entry for `kind` and returns its control, for code listeners.
  Event& addEntry(EventTriggerType kind);

  void OnPointerEnter(PointerEventData&) override { run(EventTriggerType::PointerEnter); }
  void OnPointerExit(PointerEventData&) override { run(EventTriggerType::PointerExit); }
  void OnPointerDown(PointerEventData&) override { run(EventTriggerType::PointerDown); }
  void OnPointerUp(PointerEventData&) override { run(EventTriggerType::PointerUp); }
  void OnPointerClick(PointerEventData&) override { run(EventTriggerType::PointerClick); }
  void OnBeginDrag(PointerEventData&) override { run(EventTriggerType::BeginDrag); }
  void OnDrag(PointerEventData&) override { run(EventTriggerType::Drag); }
  void OnEndDrag(PointerEventData&) override { run(EventTriggerType::EndDrag); }
  void OnDrop(PointerEventData&) override { run(EventTriggerType::Drop); }
  void OnScroll(PointerEventData&) override { run(EventTriggerType::Scroll); }

  // Runs every entry of a kind.
  void run(EventTriggerType kind);
};

}  // namespace engine
