/*
 * Connects the test screen's buttons to the static ad facade. Start hands a button reference, its
 * name and a callback to bind, which adds the callback as a click listener; after that a click
 * goes straight to AdManager and no state is kept here.
 */
#include "ads/ad_test.h"

#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"

namespace heist {

namespace {

void bind(engine::World& w, const engine::Ref<engine::Button>& button, const char* name,
          std::function<void()> call) {
  // A missing button does not stop the others from being bound. The log key carries the name, as
  // in "AdTest.MRECHideButton", so one missing button is told apart from another.
  if (engine::Button* b = button.get())
    b->onClick.addListener(std::move(call));
  else
    w.log().once(std::string("AdTest.") + name, "ads",
                 std::string("ad test screen: no ") + name + ", its request is not bound");
}

}  // namespace

void AdTest::Start() {
  engine::World* w = &world();
  bind(*w, IntertitialButton, "IntertitialButton", [] { AdManager::ShowInterstitial(); });
  // Both lambdas copy the world pointer and hold nothing of this component, so the reward's log
  // line needs the world to exist but not the screen.
  bind(*w, RewardedButton, "RewardedButton",
       [w] { AdManager::ShowRewarded([w] { w->log().dev(kRewardLine); }); });
  bind(*w, BannerShowButton, "BannerShowButton",
       [] { AdManager::ShowApplovinBanner(AdManager::BannerPosition::TopRight); });
  bind(*w, AdaptiveBannerShowButton, "AdaptiveBannerShowButton",
       [] { AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top); });
  bind(*w, BannerHideButton, "BannerHideButton", [] { AdManager::HideApplovinBanner(); });
  bind(*w, MRECShowButton, "MRECShowButton",
       [] { AdManager::ShowApplovinMREC(AdManager::MRECPosition::BottomRight); });
  bind(*w, MRECHideButton, "MRECHideButton", [] { AdManager::HideApplovinMREC(); });
}

}  // namespace heist
