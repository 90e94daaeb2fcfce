/*
 * Polls the privacy answer and turns each change into a call on the Firebase service. The first
 * accept starts the dependency check, whose callback stores the status and goes on to enable
 * collection if the answer still allows it.
 */
#include "analytics/firebase_init.h"

#include <string>

#include "analytics/fb_analytics.h"
#include "platform/engine/world.h"

namespace heist {

void FirebaseInit::Start() {
  followConsent();
}

void FirebaseInit::Update() {
  followConsent();
}

void FirebaseInit::followConsent() {
  ConsentAnswer now = ConsentAnswer::None;
  if (!consent_.changed(world(), now)) return;
  auto& firebase = world().system<engine::sdk::FirebaseAnalyticsService>();
  if (now == ConsentAnswer::Declined) {
    firebase.setAnalyticsCollectionEnabled(false);
    return;
  }
  if (now != ConsentAnswer::Accepted) return;
  if (checkStarted_) {  // accepted again after a decline
    // The check is started only once. If it has not reported yet, dependencyStatus is still
    // UnavailableOther and dependenciesChecked does the enabling later.
    if (dependencyStatus == engine::sdk::DependencyStatus::Available) enableCollection();
    return;
  }
  checkStarted_ = true;
  // The callback may outlive this component, so it holds a Ref and does nothing once that is
  // empty.
  engine::Ref<FirebaseInit> self(this);
  firebase.checkAndFixDependencies([self](engine::sdk::DependencyStatus status) {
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
  // The answer may have turned to Decline while the check ran.
  if (Consent::analyticsAllowed(world())) enableCollection();
}

void FirebaseInit::enableCollection() {
  auto& firebase = world().system<engine::sdk::FirebaseAnalyticsService>();
  // fbStatus marks the first setup as done, so accepting again does not repeat the timeout or the
  // first-open event.
  if (fbStatus) {
    firebase.setAnalyticsCollectionEnabled(true);
    return;
  }
  world().log().dev("Enabling data collection.");
  firebase.setAnalyticsCollectionEnabled(true);
  firebase.setSessionTimeoutSeconds(30 * 60);  // a visit ends after 30 minutes idle
  fbStatus = true;
  if (FBAnalytics* fb = FBAnalytics::Instance.get()) fb->FirstOpen();
}

}  // namespace heist
