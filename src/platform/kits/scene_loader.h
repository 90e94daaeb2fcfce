// Loads a scene by name behind a loading screen. The screen comes up the frame before the
// change (so the player sees it at once, not a frozen frame), its bar follows the load's real
// stages (the world's scene-load progress, which the window draws) and it goes once the new
// scene's first frame has run. The loader's object lives outside the scenes, so it stays
// across the change.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {

class LoadingScreen : public Component {
 public:
  HEIST_FIELDS(LoadingScreen);
  HEIST_FIELD(std::string, sceneName);
  HEIST_FIELD(float, progress) = 0;  // 0..1, what the bar shows

  void Update() override;
  // Shows the screen; the load is requested by the next Update.
  void begin(const std::string& scene);

 private:
  enum class Stage { Shown, Loading, Done };
  Stage stage_ = Stage::Shown;
};

class SceneLoader : public Component {
 public:
  void LoadScene(std::string name);
  bool loading() const;
  // The live loading screen of a world, or null.
  static LoadingScreen* screen(World& world);
};

}  // namespace engine
