// What the menu's unlock-all-missions control asks of the mission list: open every mission.
// The list is a menu type that builds on the ads, so the menu installs this hook in the type
// registry with its types. `unlockAll` returns false (and why in `error`) when `list` is no
// mission list.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace heist {

struct MissionUnlock {
  std::function<bool(engine::Component& list, std::string& error)> unlockAll;
};

}  // namespace heist
