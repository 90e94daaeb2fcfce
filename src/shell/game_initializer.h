// The first scene's consent screen: the privacy notice is shown until it is answered; the
// answer (Accept or Decline) is kept under "PrivacyPolicySet" and the main menu opens. Later
// launches hide the notice and open the menu 0.1 s after the scene starts. Nothing that
// collects or sends starts before the answer; the menu's privacy panel can change it.
#pragma once

#include "analytics/consent.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class GameInitializer : public engine::Component {
 public:
  HEIST_FIELDS(GameInitializer);
  static constexpr const char* kMenuScene = "MainMenu";
  static constexpr float kSkipDelay = 0.1f;

  HEIST_FIELD(engine::Ref<engine::GameObject>, privacypanel);

  void Start() override;
  void Accept();
  void Decline();

 private:
  engine::Routine openMenuLater();
  void answer(ConsentAnswer answer);
  void openMenu();
};

}  // namespace heist
