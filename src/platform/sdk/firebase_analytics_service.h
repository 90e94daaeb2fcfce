// The Firebase-like analytics service: an asynchronous dependency check whose result comes
// on the main thread on a later frame, collection switch, the inactivity period that ends a
// visit, and events with no parameter or one text parameter. Every call is recorded in the
// analytics log ("firebase <event> [NAME="VALUE"]").
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/world.h"

namespace engine::sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view dependencyStatusName(DependencyStatus status);

class FirebaseAnalyticsService : public WorldSystem {
 public:
  explicit FirebaseAnalyticsService(World& world) : world_(world) {}

  // The result comes from the setting "analytics.firebase-dependencies" (or forceStatus).
  void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
  void forceStatus(DependencyStatus status) { forced_ = status, hasForced_ = true; }

  void setAnalyticsCollectionEnabled(bool enabled);
  bool collectionEnabled() const { return collection_; }
  void setSessionTimeoutSeconds(int seconds);
  int sessionTimeoutSeconds() const { return sessionTimeout_; }

  void logEvent(std::string_view name);
  void logEvent(std::string_view name, std::string_view parameter, std::string_view value);

 private:
  DependencyStatus configuredStatus() const;
  World& world_;
  bool collection_ = false;
  int sessionTimeout_ = 0;
  DependencyStatus forced_ = DependencyStatus::Available;
  bool hasForced_ = false;
};

}  // namespace engine::sdk
