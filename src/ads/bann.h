// The ads and the failure report of the mission-failure panel. When the panel first comes up
// it asks for an interstitial, takes the banner down and puts an MREC at the bottom right
// (unless the player removed ads); in the career scene it reports the failed mission once.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace heist {

class bann : public engine::Component {
 public:
  static constexpr std::string_view kCareerScene = "CareerMode";

  bool ga = false;  // the failure events went out

  void Start() override;
};

}  // namespace heist
