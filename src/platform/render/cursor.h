// The mouse cursor's state as the game asks for it: locked while the player looks around
// (the window hides the pointer and reports only relative motion), free in menus. Reach it
// with world.system<engine::Cursor>(); the window follows it every frame.
#pragma once

#include "platform/engine/world.h"

namespace engine {

class Cursor : public WorldSystem {
 public:
  explicit Cursor(World&) {}
  bool locked = false;
  bool visible = true;
  void sceneUnloaded() override {
    // A new scene starts with a free pointer until its player controller takes it.
    locked = false;
    visible = true;
  }
};

}  // namespace engine
