/*
 * Gathers the live inventory and drop marker, then hands both to the mission table's tick rule.
 */
#include "level/objective_marks.h"

#include "level/mission_items.h"
#include "platform/kits/interaction_manager.h"
#include "platform/kits/inventory_manager.h"

namespace heist {

bool tickObjectiveMarks(int mission, const std::array<engine::GameObject*, 3>& marks,
                        const engine::InventoryManager* inventory, const std::string& checkerName,
                        std::string& missing) {
  if (!inventory) {
    missing = "no InventoryManager on the object tagged \"Int\"";
    return false;
  }
  engine::InteractionManager* interaction = engine::InteractionManager::instance.get();
  engine::GameObject* marker = interaction ? interaction->dropMarker.get() : nullptr;
  if (!marker) {
    missing = "no InteractionManager with a drop marker";
    return false;
  }
  // The marker goes in by reference because the rule may rename it. In mission 0, holding a Laptop
  // while the marker reads "Laptop" shows mark 1, then hides it.
  MissionItems::tick(
      mission, marks, inventory->items(),
      [](const engine::InventoryItem& i) -> const std::string& { return i.name; }, *marker,
      checkerName);
  // Also true for a mission without a row.
  return true;
}

}  // namespace heist
