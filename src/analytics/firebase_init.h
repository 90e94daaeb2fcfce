// Starts the Firebase-like analytics service when its scene starts: the dependency check,
// then collection on, a 30-minute inactivity period, and the first-open event.
#pragma once

#include "platform/engine/component.h"
#include "platform/sdk/firebase_analytics_service.h"

namespace heist {

class FirebaseInit : public engine::Component {
 public:
  bool fbStatus = false;
  engine::sdk::DependencyStatus dependencyStatus = engine::sdk::DependencyStatus::UnavailableOther;

  void Start() override;

 private:
  void dependenciesChecked(engine::sdk::DependencyStatus status);
};

}  // namespace heist
