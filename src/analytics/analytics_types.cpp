/*
 * Enters the analytics components in the type registry under their names and gives FBAnalytics its
 * named operations. The level and first-open operations bind member functions directly; the ad
 * impression ones go through lambdas, because those functions are static and need a world, which
 * the lambda takes from the component.
 */
#include "analytics/analytics_types.h"

#include "analytics/fb_analytics.h"
#include "analytics/firebase_init.h"
#include "analytics/game_analytics_initialzers.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace heist {

void registerAnalyticsTypes(engine::TypeRegistry& registry) {
  registry.component<FBAnalytics>("FBAnalytics")
      .op("LevelStart", &FBAnalytics::LevelStart)
      .op("LevelComplete", &FBAnalytics::LevelComplete)
      .op("LevelFail", &FBAnalytics::LevelFail)
      .op("FirstOpen", &FBAnalytics::FirstOpen)
      .op("InterstialAdImpression", engine::ArgKind::None,
          [](FBAnalytics& c, const engine::Value&) {
            FBAnalytics::InterstialAdImpression(c.world());
          })
      .op("RewardedAdImpression", engine::ArgKind::None,
          [](FBAnalytics& c, const engine::Value&) {
            FBAnalytics::RewardedAdImpression(c.world());
          })
      .op("BannerAdImpression", engine::ArgKind::None,
          [](FBAnalytics& c, const engine::Value&) { FBAnalytics::BannerAdImpression(c.world()); })
      .op("MRECAdImpression", engine::ArgKind::None,
          [](FBAnalytics& c, const engine::Value&) { FBAnalytics::MRECAdImpression(c.world()); });
  // Of the three components only FirebaseInit declares HEIST_FIELDS, hence the fields() call here
  // alone.
  registry.component<FirebaseInit>("FirebaseInit").fields();
  registry.component<GameAnalyticsInitialzers>("GameAnalyticsInitialzers");
}

}  // namespace heist
