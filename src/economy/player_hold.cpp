#include "economy/player_hold.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"

namespace heist {

void PlayerHold::LateUpdate() {
  if (!player)
    if (engine::GameObject* p = world().findWithTag("Player"))
      player = p->getComponent<engine::FirstPersonController>();
  bool open = false;
  for (const auto& panel : panels)
    if (panel && panel->activeInHierarchy()) open = true;
  if (open != holding_) hold(open);
}

void PlayerHold::OnDisable() {
  if (holding_) hold(false);
}

// Only the changes are passed on, so a lock minigame that holds the player itself is not
// overruled every frame.
void PlayerHold::hold(bool on) {
  holding_ = on;
  if (player) player->setControlsEnabled(!on);
}

}  // namespace heist
