// The main menu's ads and rewards: the daily reward calendar (shown at the menu's start when
// a day can be claimed, paying what it reports), an interstitial hook, the free-mode lock
// marker, and the unlock-all-missions and unlock-everything controls with their panels.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class DailyRewardCalendar;
class GameObject;
}  // namespace engine

namespace heist {

class admanager : public engine::Component {
 public:
  HEIST_FIELDS(admanager);
  static constexpr float kCloseSeconds = 0.3f;  // an unlock panel closes this long after

  HEIST_FIELD(engine::Ref<engine::GameObject>, levelpanel);
  HEIST_FIELD(engine::Ref<engine::GameObject>, everythingpanel);
  // The menu's mission list. The list is a menu type that builds on the ads, so it is held
  HEIST_FIELD(engine::Ref<engine::GameObject>, levelbutton);
  HEIST_FIELD(engine::Ref<engine::GameObject>, everythingbutton);
  // as a plain component and opened through the menu's MissionUnlock hook.
  HEIST_FIELD(engine::Ref<engine::Component>, mission);
  HEIST_FIELD(engine::Ref<engine::GameObject>, freemodelock);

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
