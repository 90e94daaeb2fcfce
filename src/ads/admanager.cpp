#include "ads/admanager.h"

#include "ads/ad_keys.h"
#include "ads/ad_manager.h"
#include "ads/mission_unlock.h"
#include "analytics/analytics_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/saturating_sum.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/kits/daily_calendar.h"

namespace heist {

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void admanager::Start() {
  auto& prefs = world().prefs();
  if (auto* calendar = world().findObjectOfType<engine::DailyRewardCalendar>(true)) {
    engine::Ref<admanager> self(this);
    calendar->setClickListener([self](int day, int value, const std::string& picture) {
      if (admanager* m = self.get()) m->CalandarButtonClicked(day, value, picture);
    });
    // The calendar comes up by itself only when it has a day to pay; the menu's daily
    // reward button opens it at any time.
    if (calendar->claimableDay() != 0) calendar->Show();
  } else {
    world().log().once("admanager.calendar", "ads", "no daily reward calendar in the menu");
  }
  show(levelbutton, prefs.getInt(keys::Levels, 0) != 1);
  show(everythingbutton, prefs.getInt(keys::Everything, 0) != 1);
  AnalyticsEvents::Design(world(), AnalyticsEvents::MainMenuStart);
}

void admanager::Update() {
  // Read every frame: the mission list's start and a paid unlock both raise the key while
  // the menu is up, and the marker goes as soon as it reaches the opening value.
  show(freemodelock, world().prefs().getInt(keys::FreeLock, 0) < keys::FreeLockOpenAt);
}

void admanager::InterAd() {
  if (!world().prefs().hasKey(keys::removeAds)) AdManager::ShowAppLovinInstertitial();
}

void admanager::unlocklevels() {
  if (engine::Component* list = mission.get()) {
    const MissionUnlock* hook = world().registry().hook<MissionUnlock>();
    std::string error = "no mission list type is installed";
    if (!hook || !hook->unlockAll || !hook->unlockAll(*list, error))
      world().log().once("admanager.unlock", "ads", "missions not unlocked: " + error);
  } else {
    world().log().once("admanager.unlock", "ads", "no mission list: missions not unlocked");
  }
  startRoutine(closeLevelPanel());
  world().prefs().setInt(keys::Levels, 1);
}

void admanager::UnlockEverything() {
  unlocklevels();
  auto& prefs = world().prefs();
  prefs.setInt(keys::removeAds, 1);
  AdManager::HideApplovinBanner();
  prefs.setInt(keys::Everything, 1);
  startRoutine(closeEverythingPanel());
}

void admanager::CalandarButtonClicked(int /*dayNumber*/, int rewardValue,
                                      const std::string& /*picture*/) {
  auto& prefs = world().prefs();
  prefs.setInt(keys::Coins, engine::saturatingAdd(prefs.getInt(keys::Coins, 0), rewardValue));
  AnalyticsEvents::DailyRewardCoins(world(), rewardValue);
}

engine::Routine admanager::closeLevelPanel() {
  co_await engine::WaitForSeconds{kCloseSeconds};
  show(levelpanel, false);
  show(levelbutton, false);
}

engine::Routine admanager::closeEverythingPanel() {
  co_await engine::WaitForSeconds{kCloseSeconds};
  show(everythingbutton, false);
  show(everythingpanel, false);
}

}  // namespace heist
