#include "shell/game_initializer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/scene_loader.h"
#include "shell/progress_keys.h"

namespace heist {

void GameInitializer::Start() {
  if (world().prefs().hasKey(keys::PrivacyPolicySet)) {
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
  answer();
}
void GameInitializer::Decline() {
  answer();
}

// Both answers are recorded the same way; nothing else learns which one it was.
void GameInitializer::answer() {
  world().prefs().setInt(keys::PrivacyPolicySet, 1);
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
