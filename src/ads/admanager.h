// The main menu's ads and rewards: the daily reward calendar (shown at the menu's start when
// a day can be claimed, paying what it reports), an interstitial hook, the free-mode lock
// marker, and the unlock-all-missions and unlock-everything controls with their panels.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class DailyRewardCalendar;
class GameObject;
}  // namespace engine

namespace heist {

class admanager : public engine::Component {
 public:
  static constexpr float kCloseSeconds = 0.3f;  // an unlock panel closes this long after

  engine::Ref<engine::GameObject> levelpanel, everythingpanel;
  engine::Ref<engine::GameObject> levelbutton, everythingbutton;
  // The menu's mission list. The list is a menu type that builds on the ads, so it is held
  // as a plain component and opened through the menu's MissionUnlock hook.
  engine::Ref<engine::Component> mission;
  engine::Ref<engine::GameObject> freemodelock;

  void Start() override;
  void Update() override;

  void InterAd();
  void unlocklevels();
  void UnlockEverything();
  // The calendar's click listener: pays `rewardValue` coins. The day and picture are unused.
  void CalandarButtonClicked(int dayNumber, int rewardValue, const std::string& picture);

 private:
  engine::Routine closeLevelPanel();
  engine::Routine closeEverythingPanel();
};

}  // namespace heist
