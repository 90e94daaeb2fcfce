// The game's door to the Firebase-like analytics service: the career funnel, the first
// open and one event per loaded ad. One live instance for the whole run (`Instance`); a
// second one removes its own object.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"

namespace engine {
class World;
}

namespace heist {

class FBAnalytics : public engine::Component {
 public:
  static inline engine::InstanceSlot<FBAnalytics> Instance;

  void Awake() override;
  void OnDestroy() override;

  void LevelStart(std::string levelD);
  void LevelComplete(std::string levelD);
  void LevelFail(std::string levelD);
  void FirstOpen();

  // The ad load events need no component: the ad facade sends them whether or not one is
  // live.
  static void InterstialAdImpression(engine::World& world);
  static void RewardedAdImpression(engine::World& world);
  static void BannerAdImpression(engine::World& world);
  static void MRECAdImpression(engine::World& world);
};

}  // namespace heist
