// The anonymous sign-in id file, read back when the services start.
#include "fuzz_world.h"
#include "platform/sdk/anonymous_auth_service.h"
#include "platform/sdk/remote_config_service.h"

// Writes the input as text to the id file named in the settings, inside a data folder created
// beforehand, then restores the session and steps one frame. Each input gets its own world.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto world = fuzz::makeWorld();
  const auto dir = world->app().dataPath();
  std::filesystem::create_directories(dir);
  fuzz::writeFile(dir / world->settings().getString("remote.anonymous-id-file"),
                  fuzz::asText(data, size));
  world->system<engine::sdk::AnonymousAuthService>().restoreSession();
  world->step(1.0 / 60);
  return 0;
}
