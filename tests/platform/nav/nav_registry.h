// The registry the navigation tests stand on: physics and navigation types.
#pragma once

#include "platform/engine/type_registry.h"
#include "platform/nav/nav_types.h"
#include "platform/physics/physics_types.h"

namespace engine::test {

inline const TypeRegistry& navRegistry() {
  static TypeRegistry r = [] {
    TypeRegistry t;
    registerPhysicsTypes(t);
    registerNavTypes(t);
    return t;
  }();
  return r;
}

}  // namespace engine::test
