/*
 * Turns analytics calls into text lines and appends them to AnalyticsLog, which is looked up in
 * the world at the moment of writing. The three event methods test submission_ first and return
 * without a trace when it is off, while initialize and the switch itself write regardless of it.
 * Events do not depend on initialize having run.
 */
#include "platform/sdk/game_analytics_service.h"

#include <string>

#include "platform/sdk/analytics_log.h"

namespace engine::sdk {

namespace {
// These words are part of the log format. The return after the switch serves a value outside the
// three enumerators, which is logged as a start.
const char* statusWord(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "start";
}
}  // namespace

void GameAnalyticsService::initialize() {
  initialized_ = true;
  world_.system<AnalyticsLog>().append("ga initialize");
}

void GameAnalyticsService::setEnabledEventSubmission(bool enabled) {
  // Since submission_ begins as true, the calls true, false, false, true record just "off" and
  // then "on".
  if (enabled == submission_) return;
  submission_ = enabled;
  world_.system<AnalyticsLog>().append(std::string("ga submission ") + (enabled ? "on" : "off"));
}

void GameAnalyticsService::addDesignEvent(std::string_view eventId) {
  if (!submission_) return;
  world_.system<AnalyticsLog>().append("ga design " + AnalyticsLog::quote(eventId));
}

void GameAnalyticsService::addProgressionEvent(ProgressionStatus status,
                                               std::string_view progression1,
                                               std::string_view progression2,
                                               std::string_view progression3) {
  if (!submission_) return;
  world_.system<AnalyticsLog>().append(std::string("ga progression ") + statusWord(status) + " " +
                                       AnalyticsLog::quote(progression1) + " " +
                                       AnalyticsLog::quote(progression2) + " " +
                                       AnalyticsLog::quote(progression3));
}

void GameAnalyticsService::addResourceEvent(ResourceFlow flow, std::string_view currency,
                                            int amount, std::string_view itemType,
                                            std::string_view itemId) {
  if (!submission_) return;
  // The amount stays unquoted and keeps its sign, which sets it apart from the quoted texts around
  // it.
  world_.system<AnalyticsLog>().append(
      std::string("ga resource ") + (flow == ResourceFlow::Source ? "source " : "sink ") +
      AnalyticsLog::quote(currency) + " " + std::to_string(amount) + " " +
      AnalyticsLog::quote(itemType) + " " + AnalyticsLog::quote(itemId));
}

}  // namespace engine::sdk
