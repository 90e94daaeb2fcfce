// The run's ad switches, kept by the world: CanShowAd gates every format and interBool the
// interstitials asked for directly (both set from the remote switch "Generate"; interBool is
// also off while an interstitial shows), and whether the analytics load listeners are on the
// live controller. A new world (each test's) starts with both switches on and no listeners.
#pragma once

#include "platform/engine/world.h"

namespace heist {

struct AdSwitches : engine::WorldSystem {
  explicit AdSwitches(engine::World&) {}
  bool CanShowAd = true;
  bool interBool = true;
  bool IsListenerAdded = false;
};

}  // namespace heist
