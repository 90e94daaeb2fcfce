/*
 * Reads the saved selection on creation and switches on the matching model.
 */
#include "economy/catalogue_loader.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace heist {

void CatalogueLoader::Awake() {
  // With no saved selection the first model, index 0, is used.
  currentIndex = world().prefs().getInt(kind().key, 0);
  Load(currentIndex);
}

void CatalogueLoader::Load(int index) {
  // The negative test must precede the cast, which would turn -1 into a huge unsigned number.
  if (index < 0 || static_cast<size_t>(index) >= models.size()) {
    world().log().once(
        std::string("catalogue.load.") + std::string(kind().loader), "economy",
        std::string(kind().loader) + ": no model " + std::to_string(index) + " to show");
    return;
  }
  if (auto& m = models[static_cast<size_t>(index)]) m->setActive(true);
}

}  // namespace heist
