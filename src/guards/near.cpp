/*
 * Waits in a routine after a tagged object collides, then disables the box collider on its own
 * object; nothing here enables it again.
 */
#include "guards/near.h"

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"

namespace heist {

void Near::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  if (collision.gameObject->compareTag("Player") || collision.gameObject->compareTag("CB"))
    startRoutine(giveWay());  // every bump starts one; the first to finish decides
}

engine::Routine Near::giveWay() {
  co_await engine::WaitForSeconds{kGiveWaySeconds};
  // Looked up after the wait; without a box collider nothing changes.
  if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

}  // namespace heist
