// What the mission list asks of the level when a mission is chosen: fill the objective
// panel's texts for it. The level builds on this library, so it installs this hook in the
// type registry with its types; without it the panel is left as it is.
#pragma once

#include <functional>

namespace engine {
class World;
}

namespace heist {

struct ObjectivePanelFill {
  std::function<void(engine::World& world)> fill;
};

}  // namespace heist
