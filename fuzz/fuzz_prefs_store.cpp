// The settings store's file: whatever bytes are there, opening never crashes, and a file
// that is not a store of ours is moved aside for an empty one that works.
#include <cstdlib>

#include "fuzz_world.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_store.h"

// HEIST_FUZZ_MAKE_SEED=FILE: writes a store of ours with a few keys there (the seed corpus'
// start) and exits.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seed = std::getenv("HEIST_FUZZ_MAKE_SEED")) {
    engine::Log log;
    log.setEcho(false);
    engine::PrefsStore store;
    store.open(seed, log);
    for (const char* key : {"Stars1", "Cash", "Unlocked2"}) store.setInt(key, 3);
    store.close();
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto dir = fuzz::scratch() / "store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  fuzz::writeFile(dir / "prefs.sqlite3", fuzz::asText(data, size));
  engine::Log log;
  log.setEcho(false);
  engine::PrefsStore store;
  store.open(dir / "prefs.sqlite3", log);
  (void)store.entries();
  store.setInt("after", 1);
  store.commit();
  if (store.getInt("after") != 1) std::abort();
  store.close();
  return 0;
}
