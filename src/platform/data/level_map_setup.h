// A mission setup: compiles the map assets/levels/MAP.map under its own object the first
// time the object is switched on, and sets the scene's countdown to the map's time allowed.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {

class LevelMapSetup : public Component {
 public:
  std::string map;     // a file of the levels folder without its extension ("mission_00")
  std::string folder;  // the levels folder; empty: "levels" beside the templates folder
  // The countdown whose field receives the time allowed (found by registered type name).
  std::string timerType = "Timer";
  std::string timerField = "currentTime";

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
