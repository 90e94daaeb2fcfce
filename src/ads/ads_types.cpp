/*
 * Publishes the advertising components and position enumerations to the type registry under string
 * names, with the fields, properties and operations that can be reached by name. Operations that
 * take a position receive a generic Value, which intArg reduces to an int before it is cast to the
 * enumeration. The callbacks capture nothing and work on the component passed in, so no state is
 * kept here. The controller's two switches belong to its world, so writing one through a component
 * changes it for the whole world.
 */
#include "ads/ads_types.h"

#include "ads/ad_applovin_admob.h"
#include "ads/ad_manager.h"
#include "ads/ad_overlay_canvas.h"
#include "ads/ad_test.h"
#include "ads/admanager.h"
#include "ads/ads_demo_panel.h"
#include "ads/bann.h"
#include "ads/inter_ad_counter.h"
#include "ads/remote_check.h"
#include "ads/rewarded_ad_button.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace heist {

namespace {

using Admob = AD_AppLovin_Admob;
using engine::ArgKind;
using engine::Value;

// An int is taken as it is and any other numeric value is truncated, so 2.9 becomes 2. A value
// with no number in it gives -1, which matches no position.
int intArg(const Value& v) {
  if (const int* i = v.as<int>()) return *i;
  double d = 0;
  return v.toNumber(d) ? static_cast<int>(d) : -1;
}

}  // namespace

void registerAdsTypes(engine::TypeRegistry& registry) {
  registry.enumeration<AdManager::AdaptiveBannerPosition>(
      "AdaptiveBannerPosition", {{"Top", AdManager::AdaptiveBannerPosition::Top},
                                 {"Bottom", AdManager::AdaptiveBannerPosition::Bottom}});
  // One table serves both enumerations because their names and numbers agree. The casts below hide
  // any mismatch from the compiler, so a change to either enumeration must be made here too.
  const std::vector<std::pair<std::string, int>> six = {{"Top", 0},        {"TopLeft", 1},
                                                        {"TopRight", 2},   {"Bottom", 3},
                                                        {"BottomLeft", 4}, {"BottomRight", 5}};
  std::vector<std::pair<std::string, AdManager::BannerPosition>> banner;
  std::vector<std::pair<std::string, AdManager::MRECPosition>> mrec;
  for (auto& [n, v] : six) {
    banner.emplace_back(n, static_cast<AdManager::BannerPosition>(v));
    mrec.emplace_back(n, static_cast<AdManager::MRECPosition>(v));
  }
  registry.enumeration<AdManager::BannerPosition>("BannerPosition", banner);
  registry.enumeration<AdManager::MRECPosition>("MRECPosition", mrec);

  // These operations call the controller directly. AdManager's gates and its listener check do not
  // run on this path.
  registry.component<Admob>("AD_AppLovin_Admob")
      .fields()
      // The two global switches, readable and writable by name like fields.
      .property<bool>(
          "CanShowAd", [](const Admob& a) { return Admob::CanShowAd(a.world()); },
          [](Admob& a, const bool& v) { Admob::CanShowAd(a.world()) = v; })
      .property<bool>(
          "interBool", [](const Admob& a) { return Admob::interBool(a.world()); },
          [](Admob& a, const bool& v) { Admob::interBool(a.world()) = v; })
      .op("ShowAppLovinInterstitial", ArgKind::None,
          [](Admob& c, const Value&) { c.ShowAppLovinInterstitial(); })
      .op("ShowAppLovinReward", ArgKind::None,
          [](Admob& c, const Value&) { c.ShowAppLovinReward(); })
      .op("ShowAppLovinBanner", ArgKind::Int,
          [](Admob& c, const Value& v) {
            c.ShowAppLovinBanner(static_cast<AdManager::BannerPosition>(intArg(v)));
          })
      .op("ShowAppLovinAdaptiveBanner", ArgKind::Int,
          [](Admob& c, const Value& v) {
            // The numbers differ from the plain banner's: 1 is Bottom here but TopLeft for
            // ShowAppLovinBanner, where Bottom is 3.
            c.ShowAppLovinAdaptiveBanner(static_cast<AdManager::AdaptiveBannerPosition>(intArg(v)));
          })
      .op("HideAppLovinBanner", &Admob::HideAppLovinBanner)
      .op("ShowAppLovinMREC", ArgKind::Int,
          [](Admob& c, const Value& v) {
            c.ShowAppLovinMREC(static_cast<AdManager::MRECPosition>(intArg(v)));
          })
      .op("HideAppLovinMREC", &Admob::HideAppLovinMREC)
      .op("GiveReward", &Admob::GiveReward)
      .op("EnableReward", &Admob::EnableReward)
      .op("Change", &Admob::Change)
      .op("LoadInterstitial", &Admob::LoadInterstitial)
      .op("LoadRewarded", &Admob::LoadRewarded);

  registry.component<RemoteCheck>("RemoteCheck");
  registry.component<RewardedAdButton>("RewardedAdButton").fields();
  registry.component<AdOverlayCanvas>("AdOverlayCanvas");

  // Reward is private and not offered as an operation, so it runs only from the rewarded ad's
  // callback; rewardsPaid can be read as a field to see the result.
  registry.component<AdsDemoPanel>("AdsDemoPanel")
      .fields()
      .op("ShowInterstitial", &AdsDemoPanel::ShowInterstitial)
      .op("RequestReward", &AdsDemoPanel::RequestReward)
      .op("ShowBanner", &AdsDemoPanel::ShowBanner)
      .op("HideBanner", &AdsDemoPanel::HideBanner)
      .op("ShowMREC", &AdsDemoPanel::ShowMREC)
      .op("HideMREC", &AdsDemoPanel::HideMREC);

  // Callers look operations up by the quoted strings, so a method can be renamed freely while its
  // string must stay. The calendar click is absent because it arrives through the listener set in
  // Start.
  registry.component<admanager>("admanager")
      .fields()
      .op("InterAd", &admanager::InterAd)
      .op("unlocklevels", &admanager::unlocklevels)
      .op("UnlockEverything", &admanager::UnlockEverything);

  registry.component<InterADCounter>("InterADCounter").fields();

  registry.component<bann>("bann").fields();

  registry.component<AdTest>("AdTest").fields();
}

}  // namespace heist
