// A control: the list of calls a button click or a value change runs. The calls come from
// scene files (target object, component type, operation, argument); code may add listeners.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/value.h"

namespace engine {

class GameObject;
class World;

struct Call {
  Ref<GameObject> target;
  std::string componentType;  // registered type name; empty: send to every component
  std::string operation;
  Value argument;  // none, whole number, number, text, true/false or object
};

class Event {
 public:
  using ListenerId = int;

  std::vector<Call> calls;

  ListenerId addListener(std::function<void()> fn) {
    listeners_.emplace_back(++nextId_, std::move(fn));
    return nextId_;
  }
  void removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Runs the scene's calls, then the code's listeners. A call whose target is gone or whose
  // operation does not exist logs one line and the rest still run.
  void invoke(World& world) const;

 private:
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
