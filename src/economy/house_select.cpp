/*
 * Sells the houses and keeps the street in step with what is owned. Start reads ownership from the
 * prefs into each house's isUnlocked, and from then on Update and UnlockHouse go by that flag
 * alone. hIndex selects the house that both of them work on. A purchase writes the prefs and the
 * flag together, then changes the scene and leaves the edit entry to a delayed routine.
 */
#include "economy/house_select.h"

#include "economy/house_entry.h"

#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "shell/progress_counter.h"

namespace heist {

// A price of 0 counts as owned without a stored key; any other house needs a nonzero value under
// its name.
bool HouseSelect::owned(const HousePrints& house) const {
  return house.price == 0 || world().prefs().getInt(house.name, 0) != 0;
}

void HouseSelect::Start() {
  // One component holds the slot. A second one leaves the player and houses alone here, and its
  // Update returns early too.
  if (instance) return;
  instance = this;
  currentHouseIndex = world().prefs().getInt("selectedHouse", 0);
  player = world().findWithTag("Player");
  if (player && startpoint) {
    player->transform().setPosition(startpoint->transform().position());
    player->transform().setRotation(startpoint->transform().rotation());
  }
  for (HousePrints& h : houses) {
    h.isUnlocked = owned(h);
    if (!h.isUnlocked) continue;
    if (h.collider) h.collider->setActive(false);
    if (h.anim) h.anim->setEnabled(true);
  }
}

void HouseSelect::Update() {
  // hIndex can lie outside the list, so it is checked before it is used as a subscript.
  if (instance.get() != this || !buyButton || hIndex < 0 ||
      static_cast<size_t>(hIndex) >= houses.size())
    return;
  const HousePrints& h = houses[static_cast<size_t>(hIndex)];
  if (h.isUnlocked) {
    buyButton->gameObject().setActive(false);
    return;
  }
  buyButton->gameObject().setActive(true);
  if (auto* label = buyButton->gameObject().getComponentInChildren<engine::Text>(true))
    label->text = std::to_string(h.price);
  buyButton->interactable = world().prefs().getInt("Coins", 0) >= h.price;
}

void HouseSelect::UnlockHouse() {
  if (hIndex < 0 || static_cast<size_t>(hIndex) >= houses.size()) return;
  HousePrints& h = houses[static_cast<size_t>(hIndex)];
  if (h.isUnlocked) return;
  auto& prefs = world().prefs();
  if (prefs.getInt("Coins", 0) < h.price) {
    if (h.collider) h.collider->setActive(true);
    if (h.anim) h.anim->setEnabled(false);
    if (h.editCube) h.editCube->setActive(false);
    return;
  }
  prefs.setInt(h.name, 1);
  prefs.setInt("selectedHouse", currentHouseIndex);
  h.isUnlocked = true;
  // The price is widened before it is negated, so the negation cannot overflow an int. With 500 in
  // cash and a price of 300, -300 is added and 200 remains.
  addToKey(prefs, "Coins", -std::int64_t{h.price});
  if (!h.collider) return;
  h.collider->setActive(false);
  if (buyButton) buyButton->gameObject().setActive(false);
  if (h.anim) h.anim->setEnabled(true);
  if (panel) panel->setActive(false);
  startRoutine(showEntry(hIndex));
}

engine::Routine HouseSelect::showEntry(int house) {
  co_await engine::WaitForSeconds{kEntrySeconds};
  // The routine carries an index, not a reference, because the list may change during the wait;
  // hence the second range check.
  if (house < 0 || static_cast<size_t>(house) >= houses.size()) co_return;
  engine::GameObject* cube = houses[static_cast<size_t>(house)].editCube.get();
  if (!cube) co_return;
  cube->setActive(true);
  // Edit mode lives in the safehouse editor, which builds on this library: the editor takes
  // the entry through the hook it installs.
  if (const HouseEntry* hook = world().registry().hook<HouseEntry>())
    if (hook->handToEditMode) hook->handToEditMode(world(), *cube);
}

}  // namespace heist
