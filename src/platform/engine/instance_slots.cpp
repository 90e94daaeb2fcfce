#include "platform/engine/instance_slots.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/world.h"

namespace engine {

namespace {
// The worlds alive on this thread in the order they were made, and the one running a frame
// or a scene load, if any. Other threads (file writers, picture painters) see no world.
thread_local std::vector<World*> alive;
thread_local World* running = nullptr;

World* currentWorld() {
  return running ? running : alive.empty() ? nullptr : alive.back();
}
}  // namespace

InstanceSlots::InstanceSlots(World& world) : world_(world) {
  alive.push_back(&world);
}

InstanceSlots::~InstanceSlots() {
  alive.erase(std::remove(alive.begin(), alive.end(), &world_), alive.end());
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
