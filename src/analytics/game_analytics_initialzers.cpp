/*
 * Polls the privacy answer from Start and Update and passes a change on to the GameAnalytics
 * service.
 */
#include "analytics/game_analytics_initialzers.h"

#include "platform/engine/world.h"
#include "platform/sdk/game_analytics_service.h"

namespace heist {

void GameAnalyticsInitialzers::Start() {
  followConsent();
}

void GameAnalyticsInitialzers::Update() {
  followConsent();
}

void GameAnalyticsInitialzers::followConsent() {
  ConsentAnswer now = ConsentAnswer::None;
  if (!consent_.changed(world(), now)) return;
  auto& ga = world().system<engine::sdk::GameAnalyticsService>();
  if (now == ConsentAnswer::Accepted) {
    // Accepting again after a decline finds the service initialised and only switches submission
    // back on.
    if (!ga.initialized()) ga.initialize();
    ga.setEnabledEventSubmission(true);
  } else if (now == ConsentAnswer::Declined && ga.initialized()) {
    ga.setEnabledEventSubmission(false);
  }
}

}  // namespace heist
