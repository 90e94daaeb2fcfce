// The first scene's consent screen: the privacy notice is shown on the first launch only;
// either answer records "PrivacyPolicySet" and opens the main menu. Later launches hide the
// notice and open the menu 0.1 s after the scene starts.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class GameInitializer : public engine::Component {
 public:
  static constexpr const char* kMenuScene = "MainMenu";
  static constexpr float kSkipDelay = 0.1f;

  engine::Ref<engine::GameObject> privacypanel;

  void Start() override;
  void Accept();
  void Decline();

 private:
  engine::Routine openMenuLater();
  void answer();
  void openMenu();
};

}  // namespace heist
