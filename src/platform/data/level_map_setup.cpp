/*
 * Finds and parses the map file, hands it to the compiler hook held by the type registry, then
 * copies the title and the time allowed out of the parsed map. Each step that fails before the
 * objects are built returns through one lambda that stores and logs the reason.
 */
#include "platform/data/level_map_setup.h"

#include "platform/data/level_map.h"
#include "platform/data/template_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

void LevelMapSetup::OnEnable() {
  // Switched on, off and on again within one call by the mission chooser: compile once.
  if (!tried_) Compile();
}

bool LevelMapSetup::Compile() {
  if (compiled_) return true;
  // Set before any work, so a failed attempt is not repeated when the object is enabled again; a
  // direct call to Compile() still retries.
  tried_ = true;
  World& w = world();
  TemplateLibrary& templates = w.system<TemplateLibrary>();
  std::filesystem::path dir = folder;
  // Templates in "assets/templates" give "assets/levels".
  if (dir.empty() && !templates.folder().empty()) dir = templates.folder().parent_path() / "levels";
  auto failed = [&](std::string message) {
    error_ = std::move(message);
    w.log().once("levels:" + gameObject().path(), "levels", error_);
    return false;
  };
  if (map.empty()) return failed(gameObject().name() + ": no map named in LevelMapSetup.map");
  if (dir.empty())
    return failed(gameObject().name() + ": no levels folder for map \"" + map + "\"");
  LevelMapParse parsed = loadLevelMap(dir / (map + ".map"));
  if (!parsed.ok) return failed(parsed.error);
  const LevelMapCompiler* compiler = w.registry().hook<LevelMapCompiler>();
  if (!compiler || !compiler->compile)
    return failed(gameObject().name() + ": no map compiler installed for map \"" + map + "\"");
  TreeReadResult r = compiler->compile(w, parsed.map, &gameObject(), &templates);
  if (!r.ok) return failed(r.error);
  // From here the setup counts as compiled: a missing timer or a refused field below does not turn
  // the result into a failure.
  compiled_ = true;
  error_.clear();
  title_ = parsed.map.title;
  if (!timerType.empty())
    if (Component* timer = w.findComponentByTypeName(timerType, true)) {
      std::string err;
      if (!w.registry().setField(*timer, timerField, Value(parsed.map.timeAllowed), err))
        w.log().once("levels:timer", "levels", "cannot set the time allowed: " + err);
    }
  return true;
}

}  // namespace engine
