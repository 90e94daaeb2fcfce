// A list of callbacks that the services fire on the main thread. Subscribers keep the id
// they got and remove themselves with it before they go away.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::sdk {

template <class... Args>
class Signal {
 public:
  using Id = int;
  using Fn = std::function<void(Args...)>;

  Id add(Fn fn) {
    slots_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  void remove(Id id) {
    for (auto& s : slots_)
      if (s.id == id) s.fn = nullptr;  // cleared, not erased: fire() may be running
    if (firing_ == 0) compact();
  }
  void clear() {
    for (auto& s : slots_) s.fn = nullptr;
    if (firing_ == 0) compact();
  }
  size_t size() const {
    size_t n = 0;
    for (auto& s : slots_)
      if (s.fn) ++n;
    return n;
  }

  // Calls every subscriber, in subscription order. Subscribers added while firing wait for
  // the next fire.
  void fire(Args... args) {
    ++firing_;
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      Fn fn = slots_[i].fn;  // a copy: the callback may remove itself
      if (fn) fn(args...);
    }
    if (--firing_ == 0) compact();
  }

 private:
  struct Slot {
    Id id;
    Fn fn;
  };
  void compact() {
    std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
  }
  std::vector<Slot> slots_;
  Id nextId_ = 0;
  int firing_ = 0;
};

}  // namespace engine::sdk
