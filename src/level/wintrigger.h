// The exit zone of a career level. The player walking in with at least one item wins: every
// guard, the heads-up display and the player switch off, the win sequence starts, and what the
// win earns is written at once (the banked loot, one star per objective met, the next mission,
// carried cash). 5 s later (real time) the win panel comes up and its stars come in one after
// the other; the completion is reported. The win panel's rewarded button pays a bonus.
// The interstitial that follows a win waits until the panel has been seen in full (the stars
// landed, the cash rolled up): kSeenInFullSeconds after the last star starts to land. Only
// then does the panel's countdown to the next ad break (`adCountdown`) come up, so it counts
// from an ad that has already come, and tells the truth.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/kits/inventory_manager.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
}

namespace heist {

class wintrigger : public engine::Component {
 public:
  HEIST_FIELDS(wintrigger);
  static constexpr float kSeenInFullSeconds = 2.5f;

  static inline engine::InstanceSlot<wintrigger> instance;

  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, Ai);  // guards, switched off at the win
  HEIST_FIELD(engine::Ref<engine::GameObject>, player);           // tag "Player"
  HEIST_FIELD(engine::Ref<engine::GameObject>, timeline);         // the win sequence
  HEIST_FIELD(engine::Ref<engine::GameObject>, canvas);           // tag "Con"
  HEIST_FIELD(engine::Ref<engine::GameObject>, intertaction);     // tag "Int"
  HEIST_FIELD(engine::Ref<engine::GameObject>, winpanel);
  HEIST_FIELD(engine::Ref<engine::InventoryManager>, inventoryManagerScript);
  HEIST_FIELD(int, star) = 0;                            // stars counted; never reset
  HEIST_FIELD(engine::Ref<engine::GameObject>, pickup);  // "ObjectPickupLocation"
  // the panel's three star images
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, stars);
  // objective k not yet counted
  HEIST_FIELD(bool, star1) = true;
  HEIST_FIELD(bool, star2) = true;
  HEIST_FIELD(bool, star3) = true;
  HEIST_FIELD(int, current) = 0;  // the mission won, then the mission the win opens
  HEIST_FIELD(std::vector<engine::Ref<engine::AudioSource>>, soundAudio);
  HEIST_FIELD(engine::Ref<engine::AudioSource>, winsound);
  HEIST_FIELD(bool, ga) = false;         // the completion progression event was sent
  HEIST_FIELD(bool, rewarding) = false;  // a rewarded ad was asked for and its reward is owed
  // The win panel's title, when the scene gives one: it says what the win earned.
  HEIST_FIELD(engine::Ref<engine::Text>, title);
  // Whether this win was a Ghost (no guard went past suspicion), and the panel's line that
  // says so, shown only then.
  HEIST_FIELD(bool, ghost) = false;
  HEIST_FIELD(engine::Ref<engine::GameObject>, ghostMark);
  // The panel's countdown to the next ad break, switched on with the win's interstitial.
  HEIST_FIELD(engine::Ref<engine::GameObject>, adCountdown);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void rewarded();
  void GiveReward();
  // The player has walked in with loot: the level is won, whatever the clock does next.
  bool won() const { return won_; }
  // The win panel's title for a star count: only three stars is a complete heist.
  static std::string winTitle(int stars);

 private:
  void findTagged();
  void switchOffGuards();
  void record();
  engine::Ref<engine::GameObject> canvas2_;  // tag "Con2": pause, marks and tools, hidden too
  bool lost() const;
  bool won_ = false;
  engine::Routine collectSounds();
  engine::Routine win();
  void showStar(size_t index);
  void recordStars(int count);
  void openMission(int mission);
  bool adsRemoved() const;
};

}  // namespace heist
