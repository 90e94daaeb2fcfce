/*
 * Activates the model at the stored number once, on Awake; a number outside the list or an empty
 * slot activates nothing.
 */
#include "economy/select_house.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace heist {

void SelectHouse::Awake() {
  currentIndex = world().prefs().getInt("selectedHouse", 0);
  if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < houses.size() &&
      houses[static_cast<size_t>(currentIndex)])
    houses[static_cast<size_t>(currentIndex)]->setActive(true);
}

}  // namespace heist
