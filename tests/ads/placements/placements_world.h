// A world with the ad, analytics, interface, kit and menu types, named scenes built from code (the
// career scene, the menu under both its names, and a spare scene), a live controller whose
// interstitial is loaded, and a count of the interstitials that reached the screen.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "ads/ads_world.h"
#include "platform/data/code_scenes.h"
#include "platform/kits/kits_types.h"
#include "platform/ui/ui_types.h"
#include "shell/gamemanager.h"
#include "shell/menu_types.h"
#include "shell/mission_select.h"
#include "shell/shell_types.h"

namespace heist::fixture {

class PlacementsTest : public ::testing::Test {
 protected:
  PlacementsTest()
      : w([](engine::TypeRegistry& r) {
          engine::registerUiTypes(r);
          engine::registerKitsTypes(r);
          registerAnalyticsTypes(r);
          registerAdsTypes(r);
          registerShellTypes(r);
          registerMenuTypes(r);
        }) {
    w->prefs().setInt("PrivacyPolicySet", 1);  // the player accepted: ads and analytics run
    engine::declareKitsSettings(w->settings());
    for (const char* s :
         {"ads.init-seconds=0", "ads.latency.app-open=0.1", "ads.latency.interstitial=0.1",
          "ads.latency.rewarded=0.1", "ads.latency.banner=0.1", "ads.latency.mrec=0.1"})
      w.set(s);
    for (const char* name : {"Startup", "MainMenu", "CareerMode", "Main Menu", "Other"})
      scenes.add(name, [this, name](engine::World&) {
        if (auto it = builders.find(name); it != builders.end()) it->second();
      });
    w->setSceneProvider(&scenes);
  }

  AD_AppLovin_Admob* makeController(int counterValue) {
    w->beginBatch();
    auto* c = w->createObject("Ads")->addComponent<AD_AppLovin_Admob>();
    c->counterValue = counterValue;
    w->endBatch();
    return c;
  }
  engine::sdk::AdService& ads() { return w->system<engine::sdk::AdService>(); }
  int events(const std::string& line) { return w->system<engine::sdk::AnalyticsLog>().count(line); }
  double now() { return w->time().time; }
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

  void load(const std::string& name) {
    std::string error;
    ASSERT_TRUE(w->loadSceneNow(name, &error)) << error;
  }
  engine::GameObject* obj(const std::string& name, engine::GameObject* parent = nullptr) {
    return w->createObject(name, parent);
  }

  // A controller with the app-open ad closed and an interstitial ready; every interstitial
  // shown from now on is counted in `interstitials` and closed a frame later.
  AD_AppLovin_Admob* liveController() {
    AD_AppLovin_Admob* c = makeController(3);
    runUntil([&] { return ads().shownFullScreen().has_value(); }, 1);
    closeShown();
    runUntil(
        [&] {
          return ads().isReady(engine::sdk::AdFormat::Interstitial, c->AppLovinInterstitialID);
        },
        1);
    ads().callbacks(engine::sdk::AdFormat::Interstitial).displayed.add([this](const std::string&) {
      ++interstitials;
      shownAt.push_back(now());
    });
    return c;
  }
  // Frames for `s` seconds, closing any full-screen ad as soon as it is up.
  void play(double s) {
    const double end = now() + s;
    while (now() < end - 1e-9) {
      w.frames(1);
      if (ads().shownFullScreen()) closeShown();
    }
  }
  int pref(std::string_view key) { return w->prefs().getInt(key, 0); }

  engine::CodeScenes scenes;
  std::map<std::string, std::function<void()>> builders;  // by scene name
  engine::sdk::fixture::SdkWorld w;
  int interstitials = 0;
  std::vector<double> shownAt;  // world time of each interstitial
};

}  // namespace heist::fixture
