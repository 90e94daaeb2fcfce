// The furniture file (the safehouse's placed pieces), read as the safehouse reads it when its
// scene starts (1.7 s in): a damaged or short file never crashes the game or reads out of
// bounds.
#include "fuzz_world.h"
#include "platform/data/scene_files.h"
#include "safehouse/game.h"
#include "safehouse/persistent_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::SceneFiles scenes = [] {
    engine::SceneFiles s;
    std::string error;
    s.open(std::filesystem::path(HEIST_SOURCE_DIR) / "assets", error);
    return s;
  }();
  auto world = fuzz::makeWorld();
  const auto dir = world->app().dataPath();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  fuzz::writeFile(heist::safehouse::PersistentStorage::pathIn(dir), fuzz::asText(data, size));
  world->prefs().setInt("PrivacyPolicySet", 1);
  world->setSceneProvider(&scenes);
  std::string error;
  if (!world->loadSceneNow("Safehouse", &error)) return 0;
  // The furniture appears 1.7 s after the scene starts: it is read then.
  for (int i = 0; i < 9; ++i) world->step(0.25);
  return 0;
}
