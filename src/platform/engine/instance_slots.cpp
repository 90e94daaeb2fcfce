#include "platform/engine/instance_slots.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/world.h"

namespace engine {

namespace {
// The worlds alive on this thread in the order they were made, and the one running a frame
// or a scene load, if any. Other threads (file writers, picture painters) see no world.
// A World that outlives its thread's list (one held by a static, destroyed after the thread's
// own storage at exit) must not touch the freed list: the flag has no destructor and stays.
thread_local bool aliveGone = false;
struct AliveWorlds {
  std::vector<World*> list;
  ~AliveWorlds() { aliveGone = true; }
};
thread_local AliveWorlds alive;
thread_local World* running = nullptr;

World* currentWorld() {
  if (running) return running;
  return aliveGone || alive.list.empty() ? nullptr : alive.list.back();
}
}  // namespace

InstanceSlots::InstanceSlots(World& world) : world_(world) {
  if (!aliveGone) alive.list.push_back(&world);
}

InstanceSlots::~InstanceSlots() {
  if (!aliveGone)
    alive.list.erase(std::remove(alive.list.begin(), alive.list.end(), &world_), alive.list.end());
  if (running == &world_) running = nullptr;
}

void InstanceSlots::set(std::size_t slot, const Object* object) {
  if (slot >= slots_.size()) {
    if (!object) return;
    slots_.resize(slot + 1);
  }
  if (object)
    slots_[slot] = object->lifeToken();
  else
    slots_[slot].reset();
}

std::size_t InstanceSlots::newSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

InstanceSlots* currentInstances() {
  World* w = currentWorld();
  return w ? &w->instances() : nullptr;
}

InstanceSlots& instancesOf(World& world) {
  return world.instances();
}

CurrentWorldScope::CurrentWorldScope(World& world) : previous_(running) {
  running = &world;
}

CurrentWorldScope::~CurrentWorldScope() {
  running = previous_;
}

}  // namespace engine
