// A scene file's bytes, read and built as the game builds a scene (templates from assets/).
#include "fuzz_world.h"
#include "platform/data/object_tree_reader.h"
#include "platform/data/template_library.h"
#include "platform/engine/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Json doc;
  std::string error;
  if (!engine::parseJsonText(fuzz::asText(data, size), doc, error)) return 0;
  auto world = fuzz::makeWorld();
  auto& templates = world->system<engine::TemplateLibrary>();
  templates.setFolder(std::filesystem::path(HEIST_SOURCE_DIR) / "assets" / "templates");
  engine::TreeReadResult r =
      engine::readObjectTree(*world, doc, "scenes/fuzz.json", nullptr, &templates);
  if (r.ok) world->step(1.0 / 60);  // Awake, Start and a frame of whatever was built
  return 0;
}
