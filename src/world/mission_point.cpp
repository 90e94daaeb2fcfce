/*
 * Advances a chain of markers when a collider tagged "Player" enters; a point with no `nxtpoint`
 * simply ends the chain.
 */
#include "world/mission_point.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace heist {

void MissionPoint::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (p1) p1->setActive(false);
  if (p2) p2->setActive(true);
  if (nxtpoint) nxtpoint->setActive(true);
  gameObject().setActive(false);
}

}  // namespace heist
