#include "ads/rewarded_ad_button.h"

#include "ads/ad_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

namespace heist {

void RewardedAdButton::Awake() {
  if (!button) button = gameObject().getComponent<engine::Button>();
  Update();  // not clickable for a frame before the first check
}

void RewardedAdButton::Update() {
  if (engine::Button* b = button.get()) b->interactable = AdManager::RewardedAdAvailable();
}

}  // namespace heist
