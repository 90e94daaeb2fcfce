/*
 * Reads the saved mission number, 0 when none is stored, and leaves that entry's object as the
 * active one.
 */
#include "shell/selected_mission.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "shell/progress_keys.h"

namespace heist {

void SelectedMission::Awake() {
  current = world().prefs().getInt(keys::Mission, 0);
  LoadMission();
}

void SelectedMission::LoadMission() {
  // With three setups 0 to 2 pass, while -1 or 3 returns before the list is indexed.
  if (current < 0 || static_cast<size_t>(current) >= missions.size()) {
    world().log().once("SelectedMission.range", "shell",
                       "mission " + std::to_string(current) + " has no setup (" +
                           std::to_string(missions.size()) + " configured)");
    return;
  }
  if (auto* chosen = missions[current].get()) chosen->setActive(true);
  for (auto& m : missions)
    if (m) m->setActive(false);
  // The loop also switched the chosen setup off, so this has to come last.
  if (auto* chosen = missions[current].get()) chosen->setActive(true);
}

}  // namespace heist
