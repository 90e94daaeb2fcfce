/*
 * Records analytics calls as text lines in AnalyticsLog, in the order they are made. The
 * dependency check is the one call with an answer: its status comes from a forced value or a
 * setting and is handed to the callback through the main-thread queue. Names pass through word()
 * and values through quote(), which keeps each line splittable into words.
 */
#include "platform/sdk/firebase_analytics_service.h"

#include "platform/sdk/analytics_log.h"
#include "platform/sdk/main_thread_queue.h"
#include "platform/sdk/sdk_settings.h"

namespace engine::sdk {

namespace {

struct StatusName {
  DependencyStatus status;
  std::string_view name;   // as the log shows it
  std::string_view label;  // as the setting names it
};
constexpr StatusName kStatuses[] = {
    {DependencyStatus::Available, "Available", "available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled", "disabled"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing", "missing"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating", "updating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther", "other"},
};

// Event and parameter names are identifiers; anything else is written as a blank-free word.
std::string word(std::string_view name) {
  // "level start" becomes "level_start". The unsigned cast keeps UTF-8 bytes, which would be
  // negative as signed chars and be replaced too.
  std::string out(name);
  for (char& c : out)
    if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '=' || c == 0x7f) c = '_';
  return out;
}

}  // namespace

std::string_view dependencyStatusName(DependencyStatus status) {
  for (const StatusName& s : kStatuses)
    if (s.status == status) return s.name;
  return "UnavailableOther";
}

DependencyStatus FirebaseAnalyticsService::configuredStatus() const {
  // A forced status wins, and the setting is then not read at all.
  if (hasForced_) return forced_;
  const std::string v =
      settingString(world_.settings(), "analytics.firebase-dependencies", "available");
  for (const StatusName& s : kStatuses)
    if (s.label == v) return s.status;
  // A misspelt setting counts as unavailable instead of falling back to "available", and the log
  // names the accepted words.
  world_.log().once("analytics:dependencies", "analytics",
                    "analytics.firebase-dependencies: unknown status \"" + v +
                        "\" (expected available, missing, disabled, updating or other)");
  return DependencyStatus::UnavailableOther;
}

void FirebaseAnalyticsService::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  world_.system<AnalyticsLog>().append("firebase check-dependencies");
  // The status is fixed at the time of the call; a setting changed before the callback runs has no
  // effect on it.
  const DependencyStatus status = configuredStatus();
  world_.system<MainThreadQueue>().post(
      [done = std::move(done), status] {
        if (done) done(status);
      },
      0, "analytics");
}

void FirebaseAnalyticsService::setAnalyticsCollectionEnabled(bool enabled) {
  collection_ = enabled;
  world_.system<AnalyticsLog>().append(std::string("firebase collection ") +
                                       (enabled ? "on" : "off"));
}

void FirebaseAnalyticsService::setSessionTimeoutSeconds(int seconds) {
  sessionTimeout_ = seconds;
  world_.system<AnalyticsLog>().append("firebase session-timeout " + std::to_string(seconds));
}

void FirebaseAnalyticsService::logEvent(std::string_view name) {
  world_.system<AnalyticsLog>().append("firebase " + word(name));
}

void FirebaseAnalyticsService::logEvent(std::string_view name, std::string_view parameter,
                                        std::string_view value) {
  // Only the value is quoted: level_start, ID and Mission 1 give firebase level_start ID="Mission
  // 1".
  world_.system<AnalyticsLog>().append("firebase " + word(name) + " " + word(parameter) + "=" +
                                       AnalyticsLog::quote(value));
}

}  // namespace engine::sdk
