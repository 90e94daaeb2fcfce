// The GameAnalytics-like service: initialisation, design events ("Area:Action"), progression
// events (start, complete, fail with three progression texts) and resource events (source
// or sink of a currency). Every call is recorded in the analytics log ("ga ..."); while event
// submission is switched off, events are dropped and nothing is recorded.
#pragma once

#include <string_view>

#include "platform/engine/world.h"

namespace engine::sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

class GameAnalyticsService : public WorldSystem {
 public:
  explicit GameAnalyticsService(World& world) : world_(world) {}

  void initialize();
  bool initialized() const { return initialized_; }
  // On at start; only a change is recorded ("ga submission on|off").
  void setEnabledEventSubmission(bool enabled);
  bool eventSubmissionEnabled() const { return submission_; }

  void addDesignEvent(std::string_view eventId);
  void addProgressionEvent(ProgressionStatus status, std::string_view progression1,
                           std::string_view progression2, std::string_view progression3);
  void addResourceEvent(ResourceFlow flow, std::string_view currency, int amount,
                        std::string_view itemType, std::string_view itemId);

 private:
  World& world_;
  bool initialized_ = false;
  bool submission_ = true;
};

}  // namespace engine::sdk
