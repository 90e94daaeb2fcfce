// Starts the GameAnalytics-like service once the player has accepted the privacy notice;
// after a Decline it is never started, and a later Decline (from the menu) switches its event
// submission off again.
#pragma once

#include "analytics/consent.h"
#include "platform/engine/component.h"

namespace heist {

class GameAnalyticsInitialzers : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  void followConsent();
  ConsentWatch consent_;
};

}  // namespace heist
