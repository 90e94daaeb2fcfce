/*
 * Stores callbacks by event kind and runs the matching ones in order.
 */
#include "platform/ui/event_trigger.h"

#include "platform/engine/world.h"

namespace engine {

Event& EventTrigger::addEntry(EventTriggerType kind) {
  triggers.push_back(EventTriggerEntry{kind, {}});
  return triggers.back().callback;
}

void EventTrigger::run(EventTriggerType kind) {
  // By index: a call may add entries.
  for (size_t i = 0; i < triggers.size(); ++i)
    if (triggers[i].eventID == kind) {
      // Invoking a copy keeps the callback alive if triggers reallocates during the call.
      Event copy = triggers[i].callback;
      copy.invoke(world());
    }
}

}  // namespace engine
