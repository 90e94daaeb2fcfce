// The scene list's bytes (assets/scenes/scenes.json), opened as the game opens it at start.
#include "fuzz_world.h"
#include "platform/data/scene_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto assets = fuzz::scratch() / "assets";
  std::filesystem::create_directories(assets / "scenes");
  fuzz::writeFile(assets / "scenes" / "scenes.json", fuzz::asText(data, size));
  engine::SceneFiles scenes;
  std::string error;
  if (scenes.open(assets, error)) {
    for (int i = 0; i < scenes.sceneCount(); ++i) (void)scenes.sceneFile(scenes.sceneName(i));
  }
  return 0;
}
