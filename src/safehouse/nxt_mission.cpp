#include "safehouse/nxt_mission.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "safehouse/editmode.h"

namespace heist::safehouse {

void NxtMission::close() {
  Editmode* e = Editmode::instance.get();
  if (!e) return;
  if (e->nxtpanel) e->nxtpanel->setActive(false);
  if (e->cntrlpanel) e->cntrlpanel->setActive(true);
}

void NxtMission::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  Editmode* e = Editmode::instance.get();
  switch (state) {
    case 0:
      if (!e) return;
      if (e->nxtpanel) e->nxtpanel->setActive(true);
      if (e->cntrlpanel) e->cntrlpanel->setActive(false);
      break;
    case 1:
      // on stays true until the player leaves, so a repeated enter event does not start edit mode
      // again.
      if (on || !e) return;
      // The zone is stored before editButton runs, so it is already in place during that call.
      e->nxt = this;
      e->editButton();
      on = true;
      break;
    case 2:
      if (grid) grid->setActive(true);
      if (e) {
        e->oneTime = this;
        e->editButton();
      }
      // This runs even without an Editmode, so the zone is used up either way.
      startRoutine(switchOff());
      on = false;
      break;
    default:
      break;
  }
}

void NxtMission::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player") || state != 1) return;
  // Edit mode hides the player, which ends its contact with the zone, and Done shows it
  // again where it stood: that is no walk out, and the showing is no walk in.
  if (!other.gameObject().activeInHierarchy()) return;
  if (Editmode* e = Editmode::instance.get(); e && e->editbutton) e->editbutton->setActive(false);
  on = false;
}

engine::Routine NxtMission::switchOff() {
  co_await engine::WaitForSeconds{kOneTimeOffSeconds};
  gameObject().setActive(false);
}

}  // namespace heist::safehouse
