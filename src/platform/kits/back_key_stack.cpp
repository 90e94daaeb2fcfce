/*
 * Keeps entries in the order they were opened and turns a key press into at most one handler call.
 * Opening and closing edit the list, counts decides whether an entry holds the key at present, and
 * pick chooses among those that do, both for queries and for the press handled in afterUpdate.
 */
#include "platform/kits/back_key_stack.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/kits/touch_input.h"

namespace engine {

void BackKeyStack::open(Component& owner, std::function<void()> onBack, GameObject* shown, int slot,
                        bool fallback) {
  close(owner, slot);
  Entry e;
  e.owner = Ref<Component>(&owner);
  e.shown = Ref<GameObject>(shown);
  // Kept apart from the Ref, which reads as none both when no object was given and when the given
  // one is gone; counts must tell these apart.
  e.hasShown = shown != nullptr;
  e.slot = slot;
  e.fallback = fallback;
  e.onBack = std::move(onBack);
  e.openedFrame = world_.time().frameCount;
  entries_.push_back(std::move(e));
}

void BackKeyStack::close(const Component& owner, int slot) {
  std::erase_if(entries_, [&](const Entry& e) {
    return !e.owner || (e.owner.get() == &owner && e.slot == slot);
  });
}

void BackKeyStack::sceneUnloaded() {
  std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
}

bool BackKeyStack::isOpen(const Component& owner, int slot) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner.get() == &owner && e.slot == slot; });
}

bool BackKeyStack::counts(const Entry& e) const {
  Component* owner = e.owner.get();
  // An owner awaiting destruction still exists until the frame's end, so the request is checked
  // too.
  if (!owner || owner->destroyRequested() || !owner->isActiveAndEnabled()) return false;
  if (!e.hasShown) return true;
  GameObject* shown = e.shown.get();
  return shown && shown->activeInHierarchy();
}

const BackKeyStack::Entry* BackKeyStack::pick(bool skipOpenedThisFrame) const {
  const std::uint32_t frame = world_.time().frameCount;
  // Two passes, newest first: with a map, a question and then a fallback opened, the question is
  // picked although the fallback is newest.
  for (bool fallbacks : {false, true})
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->fallback != fallbacks || !counts(*it)) continue;
      if (skipOpenedThisFrame && it->openedFrame == frame) continue;
      return &*it;
    }
  return nullptr;
}

Component* BackKeyStack::top() const {
  const Entry* e = pick(false);
  return e ? e->owner.get() : nullptr;
}

void BackKeyStack::afterUpdate(float) {
  if (!TouchInput::backKeyPressed(world_)) return;
  // Entries opened in this very frame are passed over: what the press itself (or a tap in
  // the same frame) brought up is not closed by it.
  const Entry* e = pick(true);
  if (!e) return;
  Component* owner = e->owner.get();
  // Copied because closing the entry would destroy the function while it runs. An empty handler
  // still uses up the press.
  std::function<void()> run = e->onBack;  // the handler may open or close entries
  if (run) world_.guarded(*owner, "back key", run);
}

}  // namespace engine
