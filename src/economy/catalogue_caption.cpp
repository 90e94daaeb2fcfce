/*
 * Rebuilds the caption each frame from the catalogue screen's current entry and the saved
 * selection, keeping no state of its own.
 */
#include "economy/catalogue_caption.h"

#include <string>

#include "economy/catalogue_select.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace heist {

void CatalogueCaption::Update() {
  CatalogueSelect* shown = screen ? screen->getComponent<CatalogueSelect>() : nullptr;
  if (!shown || shown->current < 0 || static_cast<size_t>(shown->current) >= shown->entryCount())
    return;
  const CataloguePrint& e = shown->entry(static_cast<size_t>(shown->current));
  if (nameText) nameText->text = e.name;
  if (coin) coin->setActive(!e.isUnlocked);
  if (!priceText) return;
  // With no selection saved the key reads as 0, so an owned model 0 shows "In use" and an owned
  // model 3 "Owned".
  if (!e.isUnlocked)
    priceText->text = std::to_string(e.price);
  else if (world().prefs().getInt(shown->kind().key, 0) == shown->current)
    priceText->text = "In use";
  else
    priceText->text = "Owned";
}

}  // namespace heist
