// The ad test screen: one button per facade request, bound when the screen starts. It asks
// as a developer checking the ad units would, so it ignores the player's "removeAds"; the
// rewarded button's reward writes "Get Reward" to the developer log.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Button;
}

namespace heist {

class AdTest : public engine::Component {
 public:
  static constexpr std::string_view kRewardLine = "Get Reward";

  engine::Ref<engine::Button> IntertitialButton;
  engine::Ref<engine::Button> RewardedButton;
  engine::Ref<engine::Button> BannerShowButton;
  engine::Ref<engine::Button> AdaptiveBannerShowButton;
  engine::Ref<engine::Button> BannerHideButton;
  engine::Ref<engine::Button> MRECShowButton;
  engine::Ref<engine::Button> MRECHideButton;

  void Start() override;
};

}  // namespace heist
