// The types of a world with the engine, the user interface and the animation libraries, made
// once for every test of this binary that animates interface objects.
#pragma once

#include "platform/anim/anim_types.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/ui_types.h"

namespace engine::testing {

inline TypeRegistry& uiAnimRegistry() {
  static TypeRegistry r = [] {
    TypeRegistry reg;
    registerEngineTypes(reg);
    registerUiTypes(reg);
    registerAnimTypes(reg);
    return reg;
  }();
  return r;
}

}  // namespace engine::testing
