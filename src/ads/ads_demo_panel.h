// The controls of the ads demo scene: one operation per facade request, and a rewarded
// request whose reward adds one to "AdsDemoRewards", so a script can see that it paid once.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace heist {

class AdsDemoPanel : public engine::Component {
 public:
  HEIST_FIELDS(AdsDemoPanel);
  HEIST_FIELD(int, rewardsPaid) = 0;  // this run's rewards, also counted in the settings store

  void ShowInterstitial();  // as the game's screens ask: only the interstitial pause gates it
  void RequestReward();
  void ShowBanner();  // adaptive, at the top
  void HideBanner();
  void ShowMREC();  // bottom right
  void HideMREC();

 private:
  void Reward();
};

}  // namespace heist
