#include "platform/kits/lock_activator.h"

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/noise_board.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/kits/back_key_stack.h"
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
  if (!game) {
    world().log().once("lock-no-minigame:" + std::to_string(instanceId()), "kits",
                       "lock " + gameObject().name() + " has no minigame object");
    return;
  }
  setPlayerControls(false);
  open_ = true;
  game->setActive(true);
  holdBackKey(*game);
  game->sendMessage("Activate", Value(Ref<Component>(this)));
  if (auto* anim = game->getComponent<Animator>()) anim->play("Activate");  // it is optional
}

void LockActivator::hideMinigame() {
  if (auto* stack = world().findSystem<BackKeyStack>()) stack->close(*this);
  if (GameObject* game = minigame.get()) game->setActive(false);
}

// An open overlay is on top of the level: the back key closes it as its close control does
// (the minigame's "Deactivate"), and never reaches the pause under it. Once the overlay is
// on its way out (a win, a loss or a close waiting on its delay) a press has nothing more to
// do, but it still stops at the overlay.
void LockActivator::holdBackKey(GameObject& game) {
  Ref<LockActivator> self(this);
  world().system<BackKeyStack>().open(
      *this,
      [self] {
        LockActivator* a = self.get();
        if (!a) return;
        World& w = a->world();
        if (w.isInvoking(*a, kWin) || w.isInvoking(*a, kLose) ||
            w.isInvoking(*a, kDeactivateObject))
          return;
        if (GameObject* g = a->minigame.get()) g->sendMessage("Deactivate");
      },
      &game);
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
  // A lock fought and lost rattles: the guards may hear it.
  makeNoise(world(), transform().position(), "lock", 8);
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
