// The game's named `instance` statics, kept by the world.
//
// A class names its one live instance with a static slot, as the game's code spells it:
//
//   class Timer : public engine::Component {
//    public:
//     static inline engine::InstanceSlot<Timer> instance;
//   ...
//   if (!Timer::instance) Timer::instance = this;      // in Awake
//   if (Timer* t = Timer::instance.get()) ...          // anywhere
//
// The static holds nothing: the value lives in the world's table, one entry a type, so two
// worlds never share one and a new world (each test's) starts with every slot empty. Like a
// Ref, an entry reads as none once its component is destroyed.
//
// A slot is set in its component's own world. It is read in the current world: the one whose
// frame, or whose scene load, is running, and outside those the world made last of those
// still alive (a program has one; a test, its fixture's). `in(world)` reads a given world's.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class World;

class InstanceSlots {
 public:
  explicit InstanceSlots(World& world);  // the world becomes the current one
  ~InstanceSlots();
  InstanceSlots(const InstanceSlots&) = delete;
  InstanceSlots& operator=(const InstanceSlots&) = delete;

  Object* get(std::size_t slot) const {
    return slot < slots_.size() && slots_[slot] ? slots_[slot]->object : nullptr;
  }
  void set(std::size_t slot, const Object* object);

  // A number for each type that has a slot, given on first use.
  static std::size_t newSlot();

 private:
  World& world_;
  std::vector<std::shared_ptr<LifeToken>> slots_;
};

// The current world's table (see above); null while no world is alive on this thread.
InstanceSlots* currentInstances();
InstanceSlots& instancesOf(World& world);

// Makes a world the current one while it runs a frame or loads a scene.
class CurrentWorldScope {
 public:
  explicit CurrentWorldScope(World& world);
  ~CurrentWorldScope();
  CurrentWorldScope(const CurrentWorldScope&) = delete;
  CurrentWorldScope& operator=(const CurrentWorldScope&) = delete;

 private:
  World* previous_;
};

template <class T>
class InstanceSlot {
 public:
  T* get() const { return from(currentInstances()); }
  T* in(World& world) const { return from(&instancesOf(world)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Set in the component's own world; none empties the current world's slot.
  InstanceSlot& operator=(T* target) {
    if (target)
      instancesOf(target->world()).set(slot(), target);
    else
      reset();
    return *this;
  }
  template <class R>
  requires requires(const R& r) { r.get(); }
  InstanceSlot& operator=(const R& ref) { return *this = static_cast<T*>(ref.get()); }
  void reset() {
    if (InstanceSlots* table = currentInstances()) table->set(slot(), nullptr);
  }

 private:
  static std::size_t slot() {
    static const std::size_t number = InstanceSlots::newSlot();
    return number;
  }
  static T* from(const InstanceSlots* table) {
    Object* o = table ? table->get(slot()) : nullptr;
    return o ? static_cast<T*>(o) : nullptr;
  }
};

}  // namespace engine
