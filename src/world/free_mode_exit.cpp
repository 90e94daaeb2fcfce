#include "world/free_mode_exit.h"

#include "analytics/analytics_events.h"
#include "level/inter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/scene_loader.h"

namespace heist {

void FreeModeExit::Freemodeexit() {
  engine::World& w = world();
  AnalyticsEvents::Design(w, AnalyticsEvents::FreeModeExit);
  // The level controller leaves as its own menu button does: the bag emptied, time running.
  if (inter* level = inter::instance.get()) {
    level->MainMenu(kMainMenuIndex);
    return;
  }
  w.time().timeScale = 1;
  if (auto* loader = w.findObjectOfType<engine::SceneLoader>()) {
    loader->LoadScene("MainMenu");
    return;
  }
  w.loadScene("MainMenu");
}

}  // namespace heist
