// The demo scene's component: a routine that counts game seconds, a timed invoke, a button
// press and the settings store, so a script can see each engine piece work.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace heist {

class DemoCounter : public engine::Component {
 public:
  HEIST_FIELDS(DemoCounter);
  HEIST_FIELD(int, ticks) = 0;                          // whole game seconds counted by the routine
  HEIST_FIELD(int, presses) = 0;                        // button presses
  HEIST_FIELD(bool, rang) = false;                      // the invoke ran
  HEIST_FIELD(float, ringDelay) = 2.0f;                 // seconds after Start
  HEIST_FIELD(engine::Ref<engine::GameObject>, label);  // a Text showing the counts, if any

  void Start() override;
  void Press();
  void Ring();

 private:
  engine::Routine count();
  void show();
};

}  // namespace heist

namespace heist {

// Loads a scene by name as soon as it starts (the start-up scene until the consent screen
// exists).
class StartupJump : public engine::Component {
 public:
  HEIST_FIELDS(StartupJump);
  HEIST_FIELD(std::string, scene);
  void Start() override;
};

}  // namespace heist
