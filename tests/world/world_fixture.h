// A world with every type the player's tools and the world scripts use, stepped at 60 fps.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/kits/kits_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "world/world_types.h"

namespace heist {

// Shared base for the tests of this folder. The registry is filled before the world is built from
// it, and a test's own component types can be added to reg later.
class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() {
    engine::registerEngineTypes(reg);
    engine::registerUiTypes(reg);
    engine::registerAudioTypes(reg);
    engine::registerAnimTypes(reg);
    engine::registerPhysicsTypes(reg);
    engine::registerRenderTypes(reg);
    engine::registerKitsTypes(reg);
    registerWorldTypes(reg);
    world = std::make_unique<engine::World>(reg);
    world->log().setEcho(false);
  }

  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world->step(dt);
  }
  // The added 0.5 rounds to the nearest frame: 0.7 s gives 42 frames even if the product falls
  // just below 42.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  engine::TypeRegistry reg;
  // Declared after reg, so it is destroyed while the registry still exists.
  std::unique_ptr<engine::World> world;
};

}  // namespace heist
