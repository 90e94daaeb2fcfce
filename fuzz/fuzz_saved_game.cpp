// The first-person kit's saved game, decoded as "continue" reads it.
#include <cmath>
#include <cstdlib>

#include "fuzz_world.h"
#include "platform/kits/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::kits::SavedGame game;
  std::string error;
  if (engine::kits::decodeSavedGame(std::string(fuzz::asText(data, size)), game, error)) {
    // What is accepted is usable: finite numbers, a scene name.
    if (!std::isfinite(game.yaw) || !std::isfinite(game.pitch) || !std::isfinite(game.position.x) ||
        game.scene.empty())
      std::abort();
    engine::kits::SavedGame again;
    if (!engine::kits::decodeSavedGame(engine::kits::encodeSavedGame(game), again, error))
      std::abort();
  }
  return 0;
}
