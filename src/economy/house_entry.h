// What a bought house's entry asks of the safehouse editor: take the house's edit zone (on
// the edit cube just shown) as the zone edit mode starts from. The editor builds on this
// library, so it installs this hook in the type registry with its types; without it the
// entry is shown and nothing more.
#pragma once

#include <functional>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace heist {

struct HouseEntry {
  std::function<void(engine::World& world, engine::GameObject& editCube)> handToEditMode;
};

}  // namespace heist
