// Delivering an event to the handler components of an object.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

// Calls `fn(handler)` on every enabled component of `target` implementing H; returns whether
// one did. A handler that fails logs one line and the others still run.
template <class H, class Fn>
bool executeEvent(GameObject* target, Fn&& fn) {
  if (!target || !target->activeInHierarchy()) return false;
  // Collect first: a handler may add components. Eight handlers of one kind on one object is
  // more than any screen uses.
  std::pair<Component*, H*> found[8];
  int n = 0;
  for (auto& c : target->components()) {
    if (n == 8) break;
    if (!c->enabled() || c->destroyRequested()) continue;
    if (H* h = dynamic_cast<H*>(c.get())) found[n++] = {c.get(), h};
  }
  World& world = target->world();
  for (int i = 0; i < n; ++i)
    world.guarded(*found[i].first, "ui event", [&] { fn(*found[i].second); });
  return n > 0;
}

template <class H>
bool hasHandler(const GameObject& target) {
  for (auto& c : target.components())
    if (c->enabled() && !c->destroyRequested() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The nearest object, from `from` up through its parents, with an enabled H handler.
template <class H>
GameObject* eventHandlerFor(GameObject* from) {
  for (GameObject* o = from; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (o->activeInHierarchy() && hasHandler<H>(*o)) return o;
  return nullptr;
}

// Delivers to the nearest handler up the hierarchy; returns the object that handled it.
template <class H, class Fn>
GameObject* executeHierarchy(GameObject* from, Fn&& fn) {
  GameObject* target = eventHandlerFor<H>(from);
  if (target) executeEvent<H>(target, fn);
  return target;
}

}  // namespace engine
