#include "analytics/game_analytics_initialzers.h"

#include "platform/engine/world.h"
#include "platform/sdk/game_analytics_service.h"

namespace heist {

void GameAnalyticsInitialzers::Start() {
  world().system<engine::sdk::GameAnalyticsService>().initialize();
}

}  // namespace heist
