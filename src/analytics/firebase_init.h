// Starts the Firebase-like analytics service once the player has answered the privacy
// notice: after an Accept the dependency check, then collection on, a 30-minute inactivity
// period, and the first-open event; after a Decline collection stays off. Nothing is sent
// before an answer. A later change of the answer (from the menu) switches collection on or
// off within a frame.
#pragma once

#include "analytics/consent.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/sdk/firebase_analytics_service.h"

namespace heist {

class FirebaseInit : public engine::Component {
 public:
  HEIST_FIELDS(FirebaseInit);
  HEIST_FIELD(bool, fbStatus) = false;
  using DependencyStatus = engine::sdk::DependencyStatus;
  HEIST_FIELD(DependencyStatus, dependencyStatus) = DependencyStatus::UnavailableOther;

  void Start() override;
  void Update() override;

 private:
  void followConsent();
  void dependenciesChecked(engine::sdk::DependencyStatus status);
  void enableCollection();

  ConsentWatch consent_;
  bool checkStarted_ = false;
};

}  // namespace heist
