// The ads and the failure report of the mission-failure panel. When the panel first comes up
// it takes the banner down and puts an MREC at the bottom right (unless the player removed
// ads), and asks for an interstitial only once the reason ("Busted", "Time's up") has been on
// screen for kReasonSeenSeconds of real time, so the player knows why the job ended before an
// ad takes the screen; in the career scene it reports the failed mission once.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/routine.h"

namespace heist {

class bann : public engine::Component {
 public:
  HEIST_FIELDS(bann);
  static constexpr std::string_view kCareerScene = "CareerMode";
  static constexpr float kReasonSeenSeconds = 3.0f;

  HEIST_FIELD(bool, ga) = false;  // the failure events went out

  void Start() override;

 private:
  engine::Routine interstitialLater();
};

}  // namespace heist
