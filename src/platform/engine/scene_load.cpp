#include "platform/engine/scene_load.h"

namespace engine {

// The shares follow what the stages cost in a career mission: making the objects and the
// level's map are the bulk, the bake a fifth, the first frame's starts and drawing the rest.
float sceneLoadStageStart(SceneLoadStage stage) {
  switch (stage) {
    case SceneLoadStage::None:
    case SceneLoadStage::Asked:
      return 0;
    case SceneLoadStage::Reading:
      return 0.04f;
    case SceneLoadStage::Building:
      return 0.12f;
    case SceneLoadStage::Waking:
      return 0.35f;
    case SceneLoadStage::Baking:
      return 0.65f;
    case SceneLoadStage::FirstFrame:
      return 0.85f;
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
