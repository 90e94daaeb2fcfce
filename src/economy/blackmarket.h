// The black market scene's own hooks: its start and exit reported to analytics, and the
// interstitial its exit control asks for.
#pragma once

#include "platform/engine/component.h"

namespace heist {

class blackmarket : public engine::Component {
 public:
  void Start() override;

  void exitmarket();
  void InterAd();
};

}  // namespace heist
