#include "world/lp_demo_player.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace heist {

void LPDemoPlayer::Start() {
  // A second player while the first lives stays idle: two rays would fight over one button.
  if (instance) return;
  instance = this;
  becomeLive();
  findLockButton();
  if (engine::GameObject* spot = world().find("Spot Light"))
    flashlight = spot->getComponentInChildren<engine::Light>(true);
}

void LPDemoPlayer::switchFlashlight(bool on) {
  if (flashlight) flashlight->setEnabled(on);
  if (light) light->setActive(on);
}

void LPDemoPlayer::swing(Tool tool) {
  const engine::Ref<engine::Animator>& animator = tool == Tool::Mace ? mace : knife;
  if (animator) animator->setTrigger("Attack");
}

void LPDemoPlayer::findLockButton() {
  lockbutton = world().find("Lock Button");
  if (lockbutton) lockbutton->setActive(false);
}

void LPDemoPlayer::Update() {
  if (!live()) return;
  // The level controller clears the button when a level is left; find it again.
  if (!lockbutton) findLockButton();
}

void LPDemoPlayer::FixedUpdate() {
  if (!live()) return;
  if (!playerHead) {
    world().log().once("LPDemoPlayer.head", "world", "look ray: playerHead is not set");
    return;
  }
  const engine::Transform& head = playerHead->transform();
  auto hit = world().system<engine::PhysicsWorld>().raycast(head.position(), head.forward(),
                                                            detectRange, rayMask());
  if (!hit || !hit->gameObject) {
    if (showIcon) {
      showIcon = false;
      if (lockbutton) lockbutton->setActive(false);
    }
    return;  // a pending press waits for the next object in reach
  }
  showIcon = true;
  if (lockbutton) lockbutton->setActive(true);
  if (is_on) {
    // No receiver is fine: objects without a lock ignore it.
    hit->gameObject->sendMessage(activateFunction, engine::Value(0));
    is_on = false;
    showIcon = false;
  }
}

}  // namespace heist
