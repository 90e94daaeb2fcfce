// The back key's one rule: a press closes what is on top, and only that. Whatever can be
// closed by the back key (a panel with a BackKeyAction, an open lock overlay, an examined
// item, the daily reward calendar) opens an entry here when it comes up and closes it when it
// goes; the entry opened last that is still up is on top. Once a frame, after every
// component's update, a press of the back key runs the top entry's handler and no other, so
// one press closes one thing: a question over a map closes the question and leaves the map,
// a lock overlay over the level closes the lock and does not pause. What a handler opens in
// answer (the pause panel over the display) is on top from the next press on. A fallback
// entry (the display's own pause or leave) stands under every other one however often the
// display is shown again; a scene with nothing up at all leaves the press to its own
// fallback in code (the menu quits), which asks `anyOpen()`.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace engine {

class Component;
class GameObject;

class BackKeyStack : public WorldSystem {
 public:
  explicit BackKeyStack(World& world) : world_(world) {}

  // Puts `owner`'s entry on top (a second open moves it there). The entry counts while its
  // owner is active and enabled and, when `shown` is given, while that object is active in
  // the hierarchy (a lock's overlay hidden some other way stops holding the key). An owner
  // with more than one thing to close keeps one entry per `slot`.
  void open(Component& owner, std::function<void()> onBack, GameObject* shown = nullptr,
            int slot = 0, bool fallback = false);
  void close(const Component& owner, int slot = 0);
  bool isOpen(const Component& owner, int slot = 0) const;

  // The owner of the entry a press would reach now, or null.
  Component* top() const;
  // Whether a press of this frame has a handler to go to.
  bool anyOpen() const { return top() != nullptr; }

  void afterUpdate(float dt) override;
  // The old scene's entries go with their owners; those of objects kept across scenes stay.
  void sceneUnloaded() override;

 private:
  struct Entry {
    Ref<Component> owner;
    Ref<GameObject> shown;
    bool hasShown = false;
    int slot = 0;
    bool fallback = false;
    std::function<void()> onBack;
    std::uint32_t openedFrame = 0;
  };
  bool counts(const Entry& e) const;
  // The entry a press reaches: the newest counting one, fallbacks only when no other counts.
  const Entry* pick(bool skipOpenedThisFrame) const;
  World& world_;
  std::vector<Entry> entries_;  // bottom first
};

}  // namespace engine
