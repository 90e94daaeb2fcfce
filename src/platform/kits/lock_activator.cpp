/*
 * Holds the player's controls from the moment the minigame opens until Win, Lose or
 * DeactivateObject returns them. The minigame is sent this activator as the message argument,
 * which gives it the object to report its result to. The won flag outlives that cycle and turns
 * later activations into a plain replay of the win events.
 */
#include "platform/kits/lock_activator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"

namespace engine {

void LockActivator::setPlayerControls(bool enabled) {
  for (GameObject* p : world().findGameObjectsWithTag("Player"))
    if (auto* fp = p->getComponent<FirstPersonController>()) fp->setControlsEnabled(enabled);
}

void LockActivator::ActivateObject() {
  if (won) {
    winEvents.invoke(world());
    return;
  }
  GameObject* game = minigame.get();
  // Checked before the controls are taken, so a lock without a minigame does not leave the player
  // unable to move.
  if (!game) {
    world().log().once("lock-no-minigame:" + std::to_string(instanceId()), "kits",
                       "lock " + gameObject().name() + " has no minigame object");
    return;
  }
  setPlayerControls(false);
  open_ = true;
  game->setActive(true);
  game->sendMessage("Activate", Value(Ref<Component>(this)));
  // The animator is optional; it is reached by name so the kit does not need its library.
  if (Component* anim = game->getComponent("Animator")) {
    std::string error;
    if (world().registry().hasOp(*anim, "Play"))
      world().registry().call(*anim, "Play", Value("Activate"), error);
  }
}

void LockActivator::hideMinigame() {
  if (GameObject* game = minigame.get()) game->setActive(false);
}

void LockActivator::Win() {
  // Set before the events run, so a listener already sees the lock as won.
  won = true;
  winEvents.invoke(world());
  setPlayerControls(true);
  open_ = false;
  hideMinigame();
}

void LockActivator::Lose() {
  loseEvents.invoke(world());
  setPlayerControls(true);
  open_ = false;
  hideMinigame();
}

void LockActivator::DeactivateObject() {
  setPlayerControls(true);
  open_ = false;
  hideMinigame();
}

}  // namespace engine
