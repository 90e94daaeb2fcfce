// A template file's bytes, copied into a scene (it may name itself or the project's templates).
#include "fuzz_world.h"
#include "platform/data/template_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The project's templates sit beside the fuzzed one, so that it can copy them.
  static const std::filesystem::path folder = [] {
    const auto f = fuzz::scratch() / "templates";
    std::filesystem::create_directories(f);
    std::filesystem::copy(std::filesystem::path(HEIST_SOURCE_DIR) / "assets" / "templates", f,
                          std::filesystem::copy_options::overwrite_existing);
    return f;
  }();
  fuzz::writeFile(folder / "fuzzed.json", fuzz::asText(data, size));
  auto world = fuzz::makeWorld();
  auto& templates = world->system<engine::TemplateLibrary>();
  templates.setFolder(folder);
  std::string error;
  if (engine::GameObject* g = templates.instantiate("fuzzed", nullptr, error)) {
    world->step(1.0 / 60);
    world->destroy(g);
  }
  world->step(1.0 / 60);
  return 0;
}
