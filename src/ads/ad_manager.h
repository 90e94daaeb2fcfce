// The one door through which every screen asks for an ad. It attaches the analytics load
// listeners once, applies the global gates the mediation controller publishes, and forwards
// to the live controller; with no controller every operation does nothing.
#pragma once

#include <functional>

namespace engine {
class World;
}

namespace heist {

class AdManager {
 public:
  using RewardFunction = std::function<void()>;

  enum class AdaptiveBannerPosition : int { Top = 0, Bottom = 1 };
  enum class BannerPosition : int {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5
  };
  enum class MRECPosition : int {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5
  };

  // True once the four load listeners are on the world's controller (ads/ad_switches.h).
  static bool& IsListenerAdded(engine::World& world);

  AdManager() = delete;

  static void ShowInterstitial();
  static void ShowRewarded(RewardFunction reward);
  static void ShowAppLovinInstertitial();
  static void ShowAppLovinRewarded(RewardFunction reward);
  // Whether ShowAppLovinRewarded would show an ad now: a controller, ads switched on and a
  // rewarded ad loaded. Rewarded controls stay greyed out while it is false.
  static bool RewardedAdAvailable();
  static void ShowApplovinBanner(BannerPosition bannerPosition);
  static void ShowApplovinAdaptiveBanner(AdaptiveBannerPosition adaptiveBannerPosition);
  static void HideApplovinBanner();
  static void ShowApplovinMREC(MRECPosition mRECPosition);
  static void HideApplovinMREC();

  // The second network has no display path: these register the listeners (and the reward)
  // and show nothing.
  static void ShowAdmobInstertitial();
  static void ShowAdmobRewarded(RewardFunction reward);
  static void ShowAdmobBanner(BannerPosition bannerPosition);
  static void ShowAdmobAdaptiveBanner(AdaptiveBannerPosition adaptiveBannerPosition);
  static void HideAdmobBanner();
  static void ShowAdmobMREC(MRECPosition mRECPosition);
  static void HideAdmobMREC();

 private:
  static void CheckAddListeners();
};

}  // namespace heist
