#include "platform/kits/scene_loader.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/kit_ui.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

void LoadingScreen::begin(const std::string& scene) {
  sceneName = scene;
  GameObject& root = gameObject();
  GameObject* panel = &kits::makeImage(world(), "LoadingPanel", &root, {0, 0}, {1, 1}, {0, 0},
                                       {0, 0}, Color{0.05f, 0.05f, 0.07f, 1})
                           ->gameObject();
  kits::makeText(world(), "SceneName", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {1200, 120},
                 "Loading " + scene + "...", 64);
  kits::makeImage(world(), "ProgressBack", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {1000, 40},
                  Color{0.2f, 0.2f, 0.22f, 1});
  Image* bar = kits::makeImage(world(), "ProgressBar", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60},
                               {1000, 40}, Color{0.85f, 0.65f, 0.15f, 1});
  bar->type = ImageType::Filled;
  bar_ = bar;
  setProgress(0);
}

void LoadingScreen::setProgress(float p) {
  progress = p;
  if (Image* b = bar_.get()) b->fillAmount = p;
}

void LoadingScreen::Update() {
  switch (stage_) {
    case Stage::Shown:
      // The panel has been drawn at least once: the load happens at the end of this frame.
      if (!world().loadScene(sceneName)) {
        world().log().warn("kits", "cannot load scene \"" + sceneName + "\": no such scene");
        world().destroy(&gameObject());
        stage_ = Stage::Done;
        return;
      }
      setProgress(0.9f);
      stage_ = Stage::Loading;
      break;
    case Stage::Loading:
      // The new scene is up; show the full bar for this frame, then go.
      setProgress(1);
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
  GameObject* root = kits::makeCanvas(world(), "LoadingScreen", 1000);
  world().dontDestroyOnLoad(root);
  root->addComponent<LoadingScreen>()->begin(name);
}

}  // namespace engine
