// The remote advertising switch: when its scene starts it takes up the cached configuration;
// once the player has answered the privacy notice it signs in to the remote configuration
// service (when there is a connection) and fetches;
// every fetch completion copies the remote boolean "Generate" (false when absent) into both
// ad switches. Switching off also takes the banner and the MREC off the screen.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine::sdk {
struct ConfigResponse;
}

namespace heist {

class RemoteCheck : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  void ApplyRemoteSettings(const engine::sdk::ConfigResponse& response);

 private:
  engine::Routine Run();
  void applySwitch();
  int subscription_ = 0;
};

}  // namespace heist
