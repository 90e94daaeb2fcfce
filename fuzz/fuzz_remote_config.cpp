// The remote configuration as fetched (the first byte even) or as read back from its cache
// when offline (odd), through the service the game uses.
#include "fuzz_world.h"
#include "platform/sdk/remote_config_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool fromCache = data[0] & 1;
  const std::string_view text = fuzz::asText(data + 1, size - 1);
  auto world = fuzz::makeWorld();
  const auto dir = world->app().dataPath();
  std::filesystem::create_directories(dir);
  std::filesystem::remove(dir / "remote_config_cache.json");
  fuzz::writeFile(dir / (fromCache ? "remote_config_cache.json" : "remote.json"), text);
  std::string error;
  world->settings().applyOverride("remote.source=" + (dir / "remote.json").string(), error);
  auto& remote = world->system<engine::sdk::RemoteConfigService>();
  if (fromCache) remote.forceFailure(engine::sdk::RemoteConfigService::Step::Connection, true);
  remote.initializeServices(nullptr);
  world->step(1.0 / 60);
  remote.fetchConfigs({}, {}, error);
  for (int i = 0; i < 3; ++i) world->step(1.0 / 60);
  (void)remote.getBool("Generate", false);
  return 0;
}
