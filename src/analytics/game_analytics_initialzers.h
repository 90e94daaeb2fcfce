// Starts the GameAnalytics-like service when its scene starts.
#pragma once

#include "platform/engine/component.h"

namespace heist {

class GameAnalyticsInitialzers : public engine::Component {
 public:
  void Start() override;
};

}  // namespace heist
