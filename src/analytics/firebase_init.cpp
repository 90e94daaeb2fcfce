#include "analytics/firebase_init.h"

#include <string>

#include "analytics/fb_analytics.h"
#include "platform/engine/world.h"

namespace heist {

void FirebaseInit::Start() {
  engine::Ref<FirebaseInit> self(this);
  world().system<engine::sdk::FirebaseAnalyticsService>().checkAndFixDependencies(
      [self](engine::sdk::DependencyStatus status) {
        if (FirebaseInit* init = self.get()) init->dependenciesChecked(status);
      });
}

void FirebaseInit::dependenciesChecked(engine::sdk::DependencyStatus status) {
  dependencyStatus = status;
  if (status != engine::sdk::DependencyStatus::Available) {
    world().log().dev("Could not resolve all Firebase dependencies: " +
                      std::string(engine::sdk::dependencyStatusName(status)));
    return;
  }
  world().log().dev("Enabling data collection.");
  auto& firebase = world().system<engine::sdk::FirebaseAnalyticsService>();
  firebase.setAnalyticsCollectionEnabled(true);
  firebase.setSessionTimeoutSeconds(30 * 60);  // a visit ends after 30 minutes idle
  fbStatus = true;
  if (FBAnalytics* fb = FBAnalytics::Instance.get()) fb->FirstOpen();
}

}  // namespace heist
