#include "safehouse/editmode.h"

#include "ads/ad_manager.h"
#include "analytics/analytics_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "safehouse/cube_placer.h"
#include "safehouse/edit_cam.h"
#include "safehouse/nxt_mission.h"

namespace heist::safehouse {

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void Editmode::Awake() {
  world().prefs().setInt("t9", 1);
  if (world().activeSceneName() == "Safehouse") AnalyticsEvents::Design(world(), "SafeHouse:Start");
}

void Editmode::Start() {
  auto& prefs = world().prefs();
  if (prefs.getInt("WinAd", 0) == 1) {
    if (!prefs.hasKey("removeAds")) AdManager::ShowAppLovinInstertitial();
    prefs.setInt("WinAd", 0);
  }
  Player = world().findWithTag("Player");
  mainHud = world().findWithTag("Con2");
  startRoutine(setUp());
  if (!instance) instance = this;
}

engine::Routine Editmode::setUp() {
  co_await engine::WaitForSeconds{kInteractionLookup};
  interactionmanager = world().findWithTag("Int");
  co_await engine::WaitForSeconds{kTutorialDelay};
  auto& prefs = world().prefs();
  if (world().activeSceneName() == "BlackMarket") show(tutorial, prefs.getInt("t1", 0) == 0);
  show(tp2, prefs.getInt("t5", 0) == 0);
  co_await engine::WaitForSeconds{kPlacerDelay};
  show(placer, true);
}

void Editmode::editButton() {
  entering_ = startRoutine(enter());
}

engine::Routine Editmode::enter() {
  co_await engine::WaitForSeconds{kSwitchSeconds};
  show(editbutton, false);
  show(editPanel, true);
  show(cntrlpanel, false);
  // The zone of this visit: a one-time zone shows its own room, roof off, rather than the
  // room of an earlier zone (which would put a second edit camera on, or the roof in view).
  NxtMission* zone = oneTime ? oneTime.get() : nxt.get();
  if (zone) {
    show(zone->roof, false);
    show(zone->grid, true);
  }
  show(placer, true);
  show(mainHud, false);
  show(g1, false);
  show(Player, false);
  show(interactionmanager, false);
  editing = true;
  // A visit's edits are undone within the visit; the room shown is the zone's own.
  if (CubePlacer::instance) CubePlacer::instance->history().clear();
  if (editcam && zone && zone->grid) editcam->focus(zone->grid.get());
}

void Editmode::close() {
  // A close pressed during the 0.7 s switch is not undone by the switch ending after it.
  if (entering_) stopRoutine(entering_);
  entering_ = 0;
  show(editPanel, false);
  show(Player, true);
  show(interactionmanager, true);
  show(cntrlpanel, true);
  show(mainHud, true);
  NxtMission* zone = oneTime ? oneTime.get() : nxt.get();
  if (zone) show(zone->roof, true);
  show(placer, false);
  if (zone) show(zone->grid, false);
  oneTime.reset();
  show(g1, true);
  // Rooms chosen with next and previous go too, so no edit camera is left on while walking.
  if (editcam) editcam->hideRooms();
  if (CubePlacer* placer = CubePlacer::instance.get()) {
    placer->drag = false;  // a drag cut short by leaving (the dragged button went home)
    placer->saveNow();
  }
  editing = false;
}

void Editmode::exitsafehouse() {
  AnalyticsEvents::Design(world(), "SafeHouse:Exit");
}

void Editmode::Freemodeexit() {
  AnalyticsEvents::Design(world(), "FreeMode:Exit");
}

void Editmode::tutorial1() {
  world().prefs().setInt("t1", 1);
  show(tutorial, false);
}

void Editmode::Tp2() {
  show(tp2, false);
  world().prefs().setInt("t5", 1);
}

void Editmode::htp() {
  show(tutorialpanel, false);
}

}  // namespace heist::safehouse
