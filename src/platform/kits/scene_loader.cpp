#include "platform/kits/scene_loader.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

void LoadingScreen::begin(const std::string& scene) {
  sceneName = scene;
  world().announceSceneLoad(scene);
  progress = world().sceneLoad().fraction;
}

void LoadingScreen::Update() {
  switch (stage_) {
    case Stage::Shown:
      // The screen has been drawn at least once: the load happens at the end of this frame.
      if (!world().loadScene(sceneName)) {
        world().log().warn("kits", "cannot load scene \"" + sceneName + "\": no such scene");
        world().abandonSceneLoad();
        world().destroy(&gameObject());
        stage_ = Stage::Done;
        return;
      }
      stage_ = Stage::Loading;
      break;
    case Stage::Loading:
      // The new scene has started (or the old one stayed): the bar is full and gone.
      progress = 1;
      stage_ = Stage::Done;
      break;
    case Stage::Done:
      world().destroy(&gameObject());
      break;
  }
}

LoadingScreen* SceneLoader::screen(World& world) {
  for (LoadingScreen* s : world.findObjectsOfType<LoadingScreen>(true))
    if (!s->gameObject().destroyRequested()) return s;
  return nullptr;
}

bool SceneLoader::loading() const {
  return screen(world()) != nullptr;
}

void SceneLoader::LoadScene(std::string name) {
  if (loading()) {
    world().log().once("loader-busy:" + name, "kits",
                       "scene \"" + name + "\" asked for while another scene is loading");
    return;
  }
  GameObject* root = world().createObject("LoadingScreen");
  world().dontDestroyOnLoad(root);
  root->addComponent<LoadingScreen>()->begin(name);
}

}  // namespace engine
