#include "economy/catalogue_select.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/progress_counter.h"
#include "shell/progress_keys.h"

namespace heist {

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

bool CatalogueSelect::hasModel(int index) const {
  return index >= 0 && static_cast<size_t>(index) < models.size();
}

void CatalogueSelect::showModel(int index, bool on) {
  if (hasModel(index)) show(models[static_cast<size_t>(index)], on);
}

CataloguePrint* CatalogueSelect::shownEntry() {
  if (current < 0 || static_cast<size_t>(current) >= entryCount()) return nullptr;
  return &entry(static_cast<size_t>(current));
}

void CatalogueSelect::Start() {
  engine::World& w = world();
  current = w.prefs().getInt(kind().key, 0);
  // A selection the scene's models no longer reach (fewer models than when it was chosen)
  // starts the screen on the first model rather than on nothing.
  if (!hasModel(current) && !models.empty()) {
    w.log().once(std::string("catalogue.start.") + std::string(kind().screen), "economy",
                 std::string(kind().screen) + ": saved " + std::string(kind().key) + " " +
                     std::to_string(current) + " has no model; showing model 0");
    current = 0;
  }
  for (auto& m : models) show(m, false);
  showModel(current, true);
  show(previousButton, false);
  const size_t n = entryCount();
  for (size_t i = 0; i < n; ++i) {
    CataloguePrint& e = entry(i);
    e.isUnlocked = e.price == 0 || w.prefs().getInt(e.name, 0) != 0;
  }
}

void CatalogueSelect::Update() {
  CataloguePrint* e = shownEntry();
  if (!e) return;
  if (e->isUnlocked) {
    show(playButton, true);
    show(buyButton, false);
    return;
  }
  show(buyButton, true);
  show(playButton, false);
  if (!buyButton) return;
  if (auto* label = buyButton->getComponentInChildren<engine::Text>(true))
    label->text = std::to_string(e->price);
  if (auto* button = buyButton->getComponent<engine::Button>())
    button->interactable = world().prefs().getInt(keys::Coins, 0) >= e->price;
}

void CatalogueSelect::Next() {
  if (models.empty()) return;
  showModel(current, false);
  current = (current + 1) % static_cast<int>(models.size());
  showModel(current, true);
  ++buttonIndex;
  if (buttonIndex == kind().length) show(nextButton, false);
  if (buttonIndex > 1) show(previousButton, true);
}

void CatalogueSelect::Previous() {
  if (models.empty()) return;
  showModel(current, false);
  --current;
  if (current < 0) current += static_cast<int>(models.size());
  showModel(current, true);
  --buttonIndex;
  if (buttonIndex == 1) show(previousButton, false);
  if (buttonIndex == kind().length) show(nextButton, false);
  if (buttonIndex <= kind().length - 1) show(nextButton, true);
}

void CatalogueSelect::Save() {
  // The choose button shows only for owned models; a call that comes anyway for a model not
  // bought must not hand it over for nothing.
  if (CataloguePrint* e = shownEntry(); e && !e->isUnlocked) return;
  world().prefs().setInt(kind().key, current);
  show(playButton, false);  // the next frame's refresh shows it again for an owned model
}

void CatalogueSelect::Unlock() {
  CataloguePrint* e = shownEntry();
  if (!e) return;
  engine::PrefsStore& prefs = world().prefs();
  // The buy button is hidden for owned models and disabled while the cash is short, but a
  // call that comes anyway must neither charge twice nor drive the balance below zero.
  if (e->isUnlocked) return;
  if (prefs.getInt(keys::Coins, 0) < e->price) return;
  prefs.setInt(e->name, 1);
  prefs.setInt(kind().key, current);
  e->isUnlocked = true;
  prefs.setInt(keys::Coins, saturatingAdd(prefs.getInt(keys::Coins, 0), -std::int64_t{e->price}));
}

}  // namespace heist
