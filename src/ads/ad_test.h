// The ad test screen: one button per facade request, bound when the screen starts. It asks
// as a developer checking the ad units would, so it ignores the player's "removeAds"; the
// rewarded button's reward writes "Get Reward" to the developer log.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class Button;
}

namespace heist {

class AdTest : public engine::Component {
 public:
  HEIST_FIELDS(AdTest);
  static constexpr std::string_view kRewardLine = "Get Reward";

  HEIST_FIELD(engine::Ref<engine::Button>, IntertitialButton);
  HEIST_FIELD(engine::Ref<engine::Button>, RewardedButton);
  HEIST_FIELD(engine::Ref<engine::Button>, BannerShowButton);
  HEIST_FIELD(engine::Ref<engine::Button>, AdaptiveBannerShowButton);
  HEIST_FIELD(engine::Ref<engine::Button>, BannerHideButton);
  HEIST_FIELD(engine::Ref<engine::Button>, MRECShowButton);
  HEIST_FIELD(engine::Ref<engine::Button>, MRECHideButton);

  void Start() override;
};

}  // namespace heist
