#include "shell/game_initializer.h"

#include "analytics/consent.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/scene_loader.h"

namespace heist {

void GameInitializer::Start() {
  if (Consent::answered(world())) {
    if (privacypanel) privacypanel->setActive(false);
    startRoutine(openMenuLater());
    return;
  }
  if (privacypanel) privacypanel->setActive(true);
}

engine::Routine GameInitializer::openMenuLater() {
  co_await engine::WaitForSeconds{kSkipDelay};
  openMenu();
}

void GameInitializer::Accept() {
  answer(ConsentAnswer::Accepted);
}
void GameInitializer::Decline() {
  answer(ConsentAnswer::Declined);
}

// The answer is kept; the analytics and ad services read it and start accordingly.
void GameInitializer::answer(ConsentAnswer answer) {
  Consent::record(world(), answer);
  openMenu();
}

void GameInitializer::openMenu() {
  if (auto* loader = world().findObjectOfType<engine::SceneLoader>()) {
    loader->LoadScene(kMenuScene);
    return;
  }
  // Without a loader the game would stay on this screen for good: load the menu plainly.
  world().log().once("GameInitializer.loader", "shell",
                     "no SceneLoader in the start-up scene; loading the menu directly");
  world().loadScene(kMenuScene);
}

}  // namespace heist
