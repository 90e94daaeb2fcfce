// Whether a guard's catch reaches the player: the catch volume is a sphere, and a sphere
// reaches through a thin closed door or a wall. A solid collider on the line between the
// guard's middle and the player's stops the catch as it stops the walk; the guard catches
// once that line is clear while the player is still inside the volume.
#pragma once

#include "platform/engine/object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace heist {

bool catchBlocked(engine::World& world, const engine::GameObject& guard,
                  const engine::GameObject& player);

// A player inside a guard's catch volume whom a door or a wall kept out of reach; the guard
// checks again every frame until the player leaves the volume.
struct PendingCatch {
  engine::Ref<engine::GameObject> player;
  // True once the line to a waiting player is clear: the catch happens now.
  bool due(engine::World& world, const engine::GameObject& guard);
};

}  // namespace heist
