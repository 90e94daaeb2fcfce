// A mission setup: compiles the map assets/levels/MAP.map under its own object the first
// time the object is switched on, and sets the scene's countdown to the map's time allowed.
#pragma once

#include <functional>
#include <string>

#include "platform/data/level_map.h"
#include "platform/data/object_tree_reader.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace engine {

class TemplateLibrary;

// What turns a parsed map into the objects under a setup: the game's map compiler, which
// knows the game's components. The game installs it in the type registry with its types
// (TypeRegistry::installHook); a setup without one fails with a message.
struct LevelMapCompiler {
  std::function<TreeReadResult(World& world, const LevelMap& map, GameObject* setupRoot,
                               TemplateLibrary* templates)>
      compile;
};

class LevelMapSetup : public Component {
 public:
  HEIST_FIELDS(LevelMapSetup);
  // a file of the levels folder without its extension ("mission_00")
  HEIST_FIELD(std::string, map);
  // the levels folder; empty: "levels" beside the templates folder
  HEIST_FIELD(std::string, folder);
  // The countdown whose field receives the time allowed (found by registered type name).
  HEIST_FIELD(std::string, timerType) = "Timer";
  HEIST_FIELD(std::string, timerField) = "currentTime";

  void OnEnable() override;

  bool compiled() const { return compiled_; }
  const std::string& lastError() const { return error_; }
  // The map's title ("The bungalow") once compiled, else empty.
  const std::string& title() const { return title_; }
  // Compiles now unless done; false (the reason in lastError, logged once) on failure.
  bool Compile();

 private:
  bool compiled_ = false;
  bool tried_ = false;
  std::string error_;
  std::string title_;
};

}  // namespace engine
