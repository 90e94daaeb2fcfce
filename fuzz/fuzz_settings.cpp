// settings.json's bytes, loaded and checked against every setting's range as at start.
#include "fuzz_world.h"
#include "platform/engine/settings.h"

// Writes the input over the previous scratch settings file and loads it into freshly declared
// settings. Only a file that passes both loading and validation has its declared settings read
// back, each as number, bool and int.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::scratch() / "settings.json";
  fuzz::writeFile(file, fuzz::asText(data, size));
  engine::Settings settings;
  heist::declareAllSettings(settings);
  std::string error;
  if (settings.loadFile(file, error) && settings.validate(error)) {
    for (const auto& d : settings.declarations()) {
      (void)settings.getNumber(d.name);
      (void)settings.getBool(d.name);
      (void)settings.getInt(d.name);
    }
  }
  return 0;
}
