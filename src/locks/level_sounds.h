// The level's sounds, which a lock overlay pauses while it is open: the level controller's
// list. The level installs this hook in the type registry with its types; without it an
// overlay pauses nothing of the level's.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/object.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace heist {

struct LevelSounds {
  std::function<std::vector<engine::Ref<engine::AudioSource>>(engine::World& world)> list;
};

}  // namespace heist
