/*
 * Runs the shared tick rule on request, using the inventory manager that Start looked up
 * beforehand.
 */
#include "level/objective.h"

#include "level/objective_marks.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "shell/progress_keys.h"

namespace heist {

void objective::Start() {
  if (engine::GameObject* interaction = world().findWithTag("Int"))
    inventoryManagerScript = interaction->getComponent<engine::InventoryManager>();
}

void objective::CheckObjective() {
  // Filled only when the tick cannot run, to complete the log message.
  std::string missing;
  // An unset mission counts as mission 0.
  if (!tickObjectiveMarks(world().prefs().getInt(keys::Mission, 0),
                          {ob1.get(), ob2.get(), ob3.get()}, inventoryManagerScript.get(),
                          gameObject().name(), missing))
    world().log().once("objective.check", "level", "objective check skipped: " + missing);
}

}  // namespace heist
