// How far a scene change has come, for the loading screen. A load passes through its real
// stages in order: reading the scene's file, making its objects, waking them (a level's map
// is compiled here), baking the navigation mesh, and the new scene's first frame (its starts
// and its first drawing). Each stage begins at a fixed share of the bar, so the bar only
// ever moves forward and is full when the first frame has run.
#pragma once

#include <string>

namespace engine {

enum class SceneLoadStage { None, Asked, Reading, Building, Waking, Baking, FirstFrame, Done };

struct SceneLoadProgress {
  bool showing = false;  // a load is asked for or under way, or its first frame is to come
  std::string scene;     // the scene being loaded
  SceneLoadStage stage = SceneLoadStage::None;
  float fraction = 0;  // 0..1, never falling during one load
};

// Where a stage begins on the bar (0 for Asked, 1 for Done).
float sceneLoadStageStart(SceneLoadStage stage);
// A few words for the stage, as the loading screen shows them.
const char* sceneLoadStageCaption(SceneLoadStage stage);

}  // namespace engine
