#include "platform/engine/scene_load.h"

namespace engine {

// The shares follow what the stages cost under the software renderer: reading the file and
// making a scene's objects take a few milliseconds; waking them (a menu's or a level's map
// compiled) and the navigation bake take the bulk, 100 to 150 ms; the first frame's starts a
// few more.
float sceneLoadStageStart(SceneLoadStage stage) {
  switch (stage) {
    case SceneLoadStage::None:
    case SceneLoadStage::Asked:
      return 0;
    case SceneLoadStage::Reading:
      return 0.03f;
    case SceneLoadStage::Building:
      return 0.07f;
    case SceneLoadStage::Waking:
      return 0.12f;
    case SceneLoadStage::Baking:
      return 0.35f;
    case SceneLoadStage::FirstFrame:
      return 0.92f;
    case SceneLoadStage::Done:
      return 1;
  }
  return 0;
}

const char* sceneLoadStageCaption(SceneLoadStage stage) {
  switch (stage) {
    case SceneLoadStage::None:
    case SceneLoadStage::Asked:
    case SceneLoadStage::Reading:
      return "Reading the plans";
    case SceneLoadStage::Building:
      return "Building the place";
    case SceneLoadStage::Waking:
      return "Setting the scene";
    case SceneLoadStage::Baking:
      return "Walking the guards' routes";
    case SceneLoadStage::FirstFrame:
      return "Lights on";
    case SceneLoadStage::Done:
      return "Ready";
  }
  return "";
}

}  // namespace engine
