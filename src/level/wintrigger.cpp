#include "level/wintrigger.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "ads/ad_manager.h"
#include "analytics/analytics_events.h"
#include "guards/ai_locomotion.h"
#include "guards/follow.h"
#include "guards/stealth_record.h"
#include "level/level_outcome.h"
#include "level/mission_items.h"
#include "level/timer.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "shell/gamemanager.h"
#include "shell/progress_counter.h"
#include "shell/progress_keys.h"
#include "shell/reward_coins.h"

namespace heist {

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

bool wintrigger::adsRemoved() const {
  return world().prefs().hasKey(keys::RemoveAds);
}

void wintrigger::Start() {
  star1 = star2 = star3 = true;
  if (instance) return;
  instance = this;
  findTagged();
  engine::World& w = world();
  for (size_t i = 0; i < 3 && i < stars.size(); ++i) show(stars[i], false);
  pickup = w.find("ObjectPickupLocation");
  if (!pickup) return;
  ga = false;
  startRoutine(collectSounds());
}

// Tags are found on active objects only. The exit opens 9.1 s into a level; when the arrival
// view is up at that moment, the player, the heads-up display and the inventory object are
// hidden and their lookups fail, which would leave the exit unable to fire for the rest of the
// level. Whatever was not found at start is looked up again when the player walks in.
void wintrigger::findTagged() {
  engine::World& w = world();
  if (!player) player = w.findWithTag("Player");
  if (!canvas) canvas = w.findWithTag("Con");
  if (!intertaction) intertaction = w.findWithTag("Int");
  if (!canvas2_) canvas2_ = w.findWithTag("Con2");
  if (intertaction && !inventoryManagerScript)
    inventoryManagerScript = intertaction->getComponent<engine::InventoryManager>();
}

// A player caught by a guard, or out of time, keeps walking while the failure screen comes
// up; walking into the exit then must not turn the failure into a win.
bool wintrigger::lost() const {
  return levelLost(world());
}

engine::Routine wintrigger::collectSounds() {
  co_await engine::WaitForSeconds{0.2f};
  world().system<engine::AudioSystem>().collectSources(soundAudio);
}

void wintrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (lost()) return;
  findTagged();
  if (!inventoryManagerScript || inventoryManagerScript->items().empty()) return;
  if (won_) return;  // the player is hidden by the first entry; a second one changes nothing
  won_ = true;
  for (auto& guard : Ai) show(guard, false);
  switchOffGuards();
  show(canvas, false);
  show(canvas2_, false);
  show(player, false);
  show(timeline, true);
  show(intertaction, false);
  record();
  startRoutine(win());
}

// Every guard of the level stops at the win, also those the scene did not list in `Ai` (the
// career scene's guards come from its map and are not known when the scene is written).
void wintrigger::switchOffGuards() {
  engine::World& w = world();
  for (follow* f : w.findObjectsOfType<follow>(false)) f->gameObject().setActive(false);
  for (AiLocomotion* a : w.findObjectsOfType<AiLocomotion>(false)) a->gameObject().setActive(false);
}

// What the win earns is written the moment the exit takes the player: the banked loot, the
// stars, the next mission and the carried cash. The panel's stars still come in one by one
// afterwards, but a player who leaves the panel at once has lost nothing.
void wintrigger::record() {
  engine::World& w = world();
  engine::PrefsStore& prefs = w.prefs();
  const int mission = prefs.getInt(keys::Mission, 0);

  // Bank the loot; the inventory itself stays as it is.
  for (const engine::InventoryItem& item : inventoryManagerScript->items())
    if (!item.name.empty()) addToKey(prefs, item.name, 1);

  // One star per objective met, each objective counted once per trigger.
  if (const MissionRow* row = MissionItems::row(mission)) {
    bool* open[3] = {&star1, &star2, &star3};
    for (size_t k = 0; k < 3; ++k)
      for (const engine::InventoryItem& item : inventoryManagerScript->items())
        if (row->objectives[k].accepts(item.name) && *open[k]) {
          *open[k] = false;
          ++star;
        }
  }

  // Carried cash: 200 a "Cash" item. The sum saturates instead of wrapping to a negative.
  if (const int cash = prefs.getInt(keys::Cash, 0); cash > 0) {
    const std::int64_t sum = static_cast<std::int64_t>(cash) * keys::CoinsPerCash;
    addToKey(prefs, keys::Coins, sum);
    AnalyticsEvents::CashCoins(w, saturatingAdd(0, sum));
    prefs.setInt(keys::Cash, 0);
  }

  // Never seen: the fourth mark, kept once earned, and its design event.
  ghost = w.system<StealthRecord>().ghost();
  if (ghost) {
    if (gamemanager* g = gamemanager::instance.get())
      g->setGhost(mission);
    else
      prefs.setInt(keys::numbered(keys::GhostPrefix, mission), 1);
    AnalyticsEvents::Design(w, AnalyticsEvents::careerGhost(mission));
  }
  show(ghostMark, ghost);

  current = mission;
  if (star >= 1) recordStars(std::min(star, 3));
  if (star >= 1) {
    ++current;
    openMission(current);
  }
  if (title) title->text = winTitle(star);
}

std::string wintrigger::winTitle(int stars) {
  if (stars >= 3) return "Heist complete";
  if (stars >= 1) return "Away with " + std::to_string(stars) + " of 3";
  return "Away clean, but nothing from the list";
}

void wintrigger::showStar(size_t index) {
  if (index >= stars.size() || !stars[index]) return;
  stars[index]->setActive(true);
  engine::tween::scaleTo(stars[index]->transform(), engine::Vec3::one(), 0.5f);
}

void wintrigger::recordStars(int count) {
  if (gamemanager* g = gamemanager::instance.get()) {
    g->setStars(current, count);
    return;
  }
  // Without the mission records the stars still land under the same key.
  world().log().once("wintrigger.records", "level", "win: no gamemanager; stars written directly");
  world().prefs().setInt(keys::numbered(keys::StarPrefix, current), count);
}

void wintrigger::openMission(int mission) {
  if (gamemanager* g = gamemanager::instance.get()) {
    g->setOwnLevel(mission, 1);
    return;
  }
  world().prefs().setInt(keys::numbered(keys::OwnLevelPrefix, mission), 1);
}

engine::Routine wintrigger::win() {
  co_await engine::WaitForSecondsRealtime{5.0f};
  engine::World& w = world();
  engine::PrefsStore& prefs = w.prefs();
  if (!ga) {
    AnalyticsEvents::LevelWinBegins(w, prefs.getInt(keys::Mission, 0));
    ga = true;
  }

  for (auto& s : soundAudio)
    if (s) s->stop();
  if (winsound) winsound->play();

  show(winpanel, true);
  if (!adsRemoved()) AdManager::HideApplovinBanner();

  if (winpanel) {
    engine::Sequence panel = engine::tween::sequence(w);
    panel.append(engine::tween::scaleTo(winpanel->transform(), engine::Vec3::one(), 1.0f));
  }

  // The stars were recorded at the entry; here they come in one after the other, on real
  // time, so a pause cannot hold them back.
  const int shown = std::min(star, 3);
  for (int i = 0; i < shown; ++i) {
    co_await engine::WaitForSecondsRealtime{0.5f};
    showStar(static_cast<size_t>(i));
  }

  // The last star lands, the cash rolls up, and the player takes it in before any ad.
  co_await engine::WaitForSecondsRealtime{kSeenInFullSeconds};
  if (!adsRemoved()) {
    AdManager::ShowApplovinMREC(AdManager::MRECPosition::BottomRight);
    AdManager::HideApplovinBanner();
  }
  AnalyticsEvents::LevelWinEnds(w, prefs.getInt(keys::Mission, 0));
  if (!adsRemoved()) {
    AdManager::ShowAppLovinInstertitial();
    // Game time stands still while the ad shows, so the countdown starts when it closes.
    show(adCountdown, true);
  }
}

void wintrigger::rewarded() {
  world().prefs().setInt(keys::RewardedVideo, 1);
  rewarding = true;
  // The callback may run after this trigger's scene is gone: hold it weakly.
  engine::Ref<wintrigger> self(this);
  AdManager::ShowAppLovinRewarded([self] {
    if (wintrigger* t = self.get()) t->GiveReward();
  });
}

void wintrigger::GiveReward() {
  if (!rewarding) return;
  rewarding = false;
  payPendingRewardCoins(world());
}

}  // namespace heist
