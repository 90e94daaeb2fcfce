/*
 * Sends the Firebase events for level progress, first open and loaded ads, each behind a consent
 * check that drops the event rather than queueing it. Awake claims the shared Instance slot and
 * OnDestroy gives it up.
 */
#include "analytics/fb_analytics.h"

#include "analytics/consent.h"
#include "platform/engine/world.h"
#include "platform/sdk/firebase_analytics_service.h"

namespace heist {

namespace {
engine::sdk::FirebaseAnalyticsService& firebase(engine::World& w) {
  return w.system<engine::sdk::FirebaseAnalyticsService>();
}
// Nothing is sent unless the player accepted the privacy notice.
bool allowed(engine::World& w) {
  return Consent::analyticsAllowed(w);
}
}  // namespace

void FBAnalytics::Awake() {
  // The early return leaves the slot with the first component and keeps the duplicate from being
  // marked to outlive scene loads.
  if (Instance && Instance.get() != this) {
    world().destroy(&gameObject());
    return;
  }
  Instance = this;
  world().dontDestroyOnLoad(&gameObject());
}

void FBAnalytics::OnDestroy() {
  // A duplicate turned away in Awake is destroyed too; the comparison keeps it from emptying the
  // slot the first one holds.
  if (Instance.get() == this) Instance.reset();
}

void FBAnalytics::LevelStart(std::string levelD) {
  if (!allowed(world())) return;
  firebase(world()).logEvent("level_start", "ID", levelD);
  // Logged after the consent check, so the line appears only for events handed to the service.
  world().log().dev("FIREBASE EVENT: LEVEL Start @Lvl " + levelD);
}

void FBAnalytics::LevelComplete(std::string levelD) {
  if (!allowed(world())) return;
  firebase(world()).logEvent("level_complete", "ID", levelD);
  world().log().dev("FIREBASE EVENT: LEVEL Complete @Lvl " + levelD);
}

void FBAnalytics::LevelFail(std::string levelD) {
  if (!allowed(world())) return;
  firebase(world()).logEvent("level_failed", "ID", levelD);
  world().log().dev("FIREBASE EVENT: LEVEL Failed @Lvl " + levelD);
}

void FBAnalytics::FirstOpen() {
  if (!allowed(world())) return;
  firebase(world()).logEvent("first_open");
  world().log().dev("FIREBASE EVENT: First Open");
}

// The ad events write no development log line, unlike the level events.
void FBAnalytics::InterstialAdImpression(engine::World& world) {
  if (!allowed(world)) return;
  firebase(world).logEvent("interstitial_ad_impression");
}
void FBAnalytics::RewardedAdImpression(engine::World& world) {
  if (!allowed(world)) return;
  firebase(world).logEvent("rewarded_ad_impression");
}
void FBAnalytics::BannerAdImpression(engine::World& world) {
  if (!allowed(world)) return;
  firebase(world).logEvent("banner_ad_impression");
}
void FBAnalytics::MRECAdImpression(engine::World& world) {
  if (!allowed(world)) return;
  firebase(world).logEvent("mrec_ad_impression");
}

}  // namespace heist
