// Loads a scene by name behind a loading screen: a full-screen panel with the scene's name
// and a progress bar, shown for at least one frame before the load and one frame after it.
// The screen lives outside the scenes, so it stays up across the change.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {

class Image;
class Text;

class LoadingScreen : public Component {
 public:
  std::string sceneName;
  float progress = 0;  // 0..1, what the bar shows

  void Update() override;
  // Builds the panel and shows it; the load is requested by the next Update.
  void begin(const std::string& scene);

 private:
  enum class Stage { Shown, Loading, Done };
  Stage stage_ = Stage::Shown;
  Ref<Image> bar_;
  void setProgress(float p);
};

class SceneLoader : public Component {
 public:
  void LoadScene(std::string name);
  bool loading() const;
  // The live loading screen of a world, or null.
  static LoadingScreen* screen(World& world);
};

}  // namespace engine
