// A world with the ad and analytics types, quick service settings, and the advertising
// statics reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/ad_applovin_admob.h"
#include "ads/ad_manager.h"
#include "ads/ads_types.h"
#include "analytics/analytics_types.h"
#include "analytics/fb_analytics.h"
#include "platform/sdk/ad_service.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/remote_config_service.h"
#include "platform/sdk/sdk_world.h"

namespace heist::fixture {

class AdsTest : public ::testing::Test {
 protected:
  AdsTest()
      : w([](engine::TypeRegistry& r) {
          registerAnalyticsTypes(r);
          registerAdsTypes(r);
        }) {
    for (const char* s :
         {"ads.init-seconds=0", "ads.latency.app-open=0.1", "ads.latency.interstitial=0.1",
          "ads.latency.rewarded=0.1", "ads.latency.banner=0.1", "ads.latency.mrec=0.1"})
      w.set(s);
    // The player accepted the privacy notice before: the services may start.
    w->prefs().setInt("PrivacyPolicySet", 1);
  }

  // A controller made as a scene would make it: fields first, then creation.
  AD_AppLovin_Admob* makeController(int counterValue = 3, const char* name = "Ads") {
    w->beginBatch();
    engine::GameObject* o = w->createObject(name);
    auto* c = o->addComponent<AD_AppLovin_Admob>();
    c->counterValue = counterValue;
    w->endBatch();
    return c;
  }
  FBAnalytics* makeAnalytics(const char* name = "Analytics") {
    return w->createObject(name)->addComponent<FBAnalytics>();
  }
  engine::sdk::AdService& ads() { return w->system<engine::sdk::AdService>(); }
  engine::sdk::RemoteConfigService& remote() {
    return w->system<engine::sdk::RemoteConfigService>();
  }
  // The remote configuration a previous run cached.
  void writeCache(bool generate) {
    std::ofstream(w.dir() / "remote_config_cache.json")
        << "{\"Generate\": " << (generate ? "true" : "false") << "}\n";
  }
  // The switch known from the cache of a previous run that had ads on.
  void knowSwitch() {
    writeCache(true);
    EXPECT_TRUE(remote().activateCached());
  }
  int events(const std::string& line) { return w->system<engine::sdk::AnalyticsLog>().count(line); }
  double now() { return w->time().time; }
  // Runs frames until `done` or `limit` seconds pass; returns whether it held.
  template <class Fn>
  bool runUntil(Fn done, double limit) {
    const double end = now() + limit;
    while (!done() && now() < end) w.frames(1);
    return done();
  }
  void closeShown() {
    std::string why;
    ads().closeShown(why);
  }

  engine::sdk::fixture::SdkWorld w;
};

}  // namespace heist::fixture
