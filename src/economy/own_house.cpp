/*
 * Passes the player's entering and leaving on to the shared HouseSelect, whose Update then fills
 * in the button for the house number set here.
 */
#include "economy/own_house.h"

#include "economy/house_select.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace heist {

void OwnHouse::OnTriggerEnter(engine::Collider& other) {
  HouseSelect* s = HouseSelect::instance.get();
  // Other colliders are ignored, as is the player until a HouseSelect has started.
  if (!s || !other.gameObject().compareTag("Player")) return;
  if (s->buyButton) s->buyButton->gameObject().setActive(true);
  s->hIndex = houseIndex;
  if (s->panel) s->panel->setActive(true);
}

void OwnHouse::OnTriggerExit(engine::Collider& other) {
  HouseSelect* s = HouseSelect::instance.get();
  if (!s || !other.gameObject().compareTag("Player")) return;
  s->hIndex = 0;
  if (s->panel) s->panel->setActive(false);
}

}  // namespace heist
