// A level map's bytes, parsed and, when it parses, compiled into scene objects with its
// navigation mesh as the career scene does.
#include "fuzz_world.h"
#include "maps/map_compiler.h"
#include "platform/data/level_map.h"
#include "platform/data/template_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LevelMapParse parsed =
      engine::parseLevelMap(std::string(fuzz::asText(data, size)), "levels/fuzz.map");
  if (!parsed.ok) return 0;
  // Compiling bakes a navigation mesh: keep the maps that do it small.
  if (parsed.map.width() * parsed.map.height() > 40 * 40) return 0;
  auto world = fuzz::makeWorld();
  auto& templates = world->system<engine::TemplateLibrary>();
  templates.setFolder(std::filesystem::path(HEIST_SOURCE_DIR) / "assets" / "templates");
  engine::GameObject* setup = world->createObject("Setup");
  engine::TreeReadResult r = heist::compileMissionMap(*world, parsed.map, setup, &templates);
  (void)r;
  world->step(1.0 / 60);
  return 0;
}
