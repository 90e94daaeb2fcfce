/*
 * Shows one room of the edit view at a time, with its roof off, and tracks it by its child index
 * under the "Grid" object. Stepping changes the index and lets showRoom() switch the grids, while
 * focus() takes over a room without switching any grid itself. Both go through uncover(), which
 * keeps at most one roof off. The first start also hands out furniture, guarded by a saved
 * preference.
 */
#include "safehouse/edit_cam.h"

#include <filesystem>

#include "ads/ad_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "safehouse/furniture_stock.h"
#include "safehouse/nxt_mission.h"
#include "safehouse/persistent_storage.h"

namespace heist::safehouse {

const char* EditCam::roomName(int k) {
  static const char* const names[] = {"Tv Lounge", "Master Bed Room", "Kitchen", "Bed Room"};
  return k >= 0 && k < 4 ? names[k] : nullptr;
}

void EditCam::Start() {
  auto& prefs = world().prefs();
  giveStartingStock();
  if (!prefs.hasKey("removeAds")) {
    AdManager::HideApplovinBanner();
    AdManager::HideApplovinMREC();
  }
  grid = world().find("Grid");
  if (!grid) return;
  k = 0;
  if (prefs.getInt("t3", 0) == 0) startRoutine(showTutorial());
}

void EditCam::giveStartingStock() {
  auto& prefs = world().prefs();
  if (prefs.hasKey(kStartingStockGiven)) return;
  // A furniture file means an earlier visit, which wrote the stock only where it had none.
  std::error_code ec;
  // With the error code, a failed lookup counts as no earlier visit instead of throwing.
  const bool visited =
      std::filesystem::exists(PersistentStorage::pathIn(world().app().dataPath()), ec);
  for (const char* item : {"Stool", "Side Table", "Chair"}) {
    // Two chairs already owned become six on a first visit, but stay two after an earlier one.
    if (!visited)
      changeFurnitureStock(world(), item, kStartingStock);  // on top of what was bought
    else if (!prefs.hasKey(item))
      prefs.setInt(item, kStartingStock);
  }
  prefs.setInt(kStartingStockGiven, 1);
}

engine::Routine EditCam::showTutorial() {
  co_await engine::WaitForSeconds{kTutorialDelay};
  if (tutorialpanel) tutorialpanel->setActive(true);
}

void EditCam::Update() {
  if (const char* name = roomName(k); name && roomlabel) roomlabel->text = name;
}

engine::GameObject* EditCam::roofOf(const engine::GameObject* room) const {
  if (!room) return nullptr;
  for (NxtMission* zone : world().findObjectsOfType<NxtMission>(true))
    if (zone->grid.get() == room && zone->roof) return zone->roof.get();
  return nullptr;
}

void EditCam::uncover(engine::GameObject* room) {
  // The old roof returns before the new one goes, so uncovering the same room twice still leaves
  // it open.
  if (bareRoof_) bareRoof_->setActive(true);
  bareRoof_ = roofOf(room);
  if (bareRoof_) bareRoof_->setActive(false);
}

void EditCam::showRoom() {
  if (outside_) outside_->setActive(false);
  outside_.reset();
  if (!grid) return;
  for (engine::Transform* room : grid->transform().children()) room->gameObject().setActive(false);
  engine::Transform* room = grid->transform().child(static_cast<size_t>(k));
  if (room) room->gameObject().setActive(true);
  // The room being edited is seen from above: its roof goes, the last one's comes back.
  uncover(room ? &room->gameObject() : nullptr);
}

// From -1, a room outside "Grid", the first step lands on room 0.
void EditCam::next() {
  if (k < j) {
    k += 1;
    showRoom();
  }
}

void EditCam::Previous() {
  if (k > 0) {
    k -= 1;
    showRoom();
  }
}

void EditCam::Tutorial() {
  if (tutorialpanel) tutorialpanel->setActive(false);
  world().prefs().setInt("t3", 1);
}

void EditCam::focus(engine::GameObject* room) {
  if (!room) return;
  uncover(room);
  if (grid && room->transform().parent() == &grid->transform()) {
    k = static_cast<int>(room->transform().siblingIndex());
    return;
  }
  // A room of its own (a house of one room): named after its grid; next and previous lead
  // back to the rooms under "Grid".
  k = -1;
  outside_ = room;
  // Update() has no name for index -1, so this label stays. "Hall Grid" would read "Hall".
  if (roomlabel) {
    std::string name = room->name();
    if (const size_t at = name.rfind(" Grid"); at != std::string::npos) name.erase(at);
    roomlabel->text = name;
  }
}

void EditCam::hideRooms() {
  // The roof comes back even when there is no grid to hide.
  if (bareRoof_) bareRoof_->setActive(true);
  bareRoof_.reset();
  outside_.reset();
  if (!grid) return;
  for (engine::Transform* room : grid->transform().children()) room->gameObject().setActive(false);
}

}  // namespace heist::safehouse
