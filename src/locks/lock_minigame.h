// The frame the four lock overlays share: what they ask of the lockable object's activator
// (its win, loss or close after a delay), the playing of the overlay's animation
// states, the pausing and resuming of the level's sounds, the win, the closing and the
// rewarded skip through the ad facade with a pending skip flag in the settings store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/value.h"
#include "platform/kits/lock_activator.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace heist {

class LockMinigame : public engine::Component {
 public:
  HEIST_FIELDS(LockMinigame);
  // The lockable object's activator that opened the overlay; none when the minigame runs
  // alone in a scene.
  HEIST_FIELD(engine::Ref<engine::LockActivator>, activator);
  // seconds before the activator acts on a win, loss or close
  HEIST_FIELD(float, deactivateDelay) = 1;
  HEIST_FIELD(std::string, winSound);    // played on a win by play
  HEIST_FIELD(bool, rewarding) = false;  // a rewarded skip was requested and not yet paid

  // Reads the activator from an operation's argument: the activator component itself, or the
  // object that carries it. Anything else (or none) leaves the stored one.
  void takeActivator(const engine::Value& source);

 protected:
  // Plays a state on the overlay's own animation controller, when it has one.
  void playState(std::string_view state);
  // How an overlay ends for its activator: won, lost or closed, after `delay` seconds.
  enum class Ending { Win, Lose, Close };
  void endOnActivator(Ending ending, float delay);
  // The overlay's own audio source (all its sounds play there), or null.
  engine::AudioSource* ownSource() const;
  void playOnce(std::string_view clip);
  // The live event system forgets its selected object, so no button stays highlighted.
  void clearSelection();
  bool isPhone() const;
  // An object of that name in the overlay (inactive included), else an active one anywhere.
  engine::GameObject* findNamed(std::string_view name) const;
  void hideNamed(std::string_view name);

  // On a phone, the touch that steers the pick: the finger that went down off the turn
  // control named `turnControl`, followed until it lifts. A finger holding the turn control
  // never steers. Null while no such finger is down.
  const engine::Touch* steeringTouch(std::string_view turnControl);

  // The level controller's list of the scene's audio sources, without the overlay's own.
  std::vector<engine::Ref<engine::AudioSource>> levelSounds() const;
  static void pauseAll(const std::vector<engine::Ref<engine::AudioSource>>& sources);
  static void resumeAll(const std::vector<engine::Ref<engine::AudioSource>>& sources);

  // The rewarded skip: writes `flag` = 1, marks `rewarding` and asks the facade for a
  // rewarded ad that calls the minigame's GiveReward (if it still exists) when it pays.
  void requestSkip(std::string_view flag);
  // The first half of a reward: true (and `rewarding` cleared) only when a skip was asked
  // for and `flag` still reads exactly 1.
  bool takeSkip(std::string_view flag);
  // Writes `flag` = 0 after 1.2 s. The routine runs on the activator when there is one: the
  // overlay is hidden before then and its own routines end with it.
  void clearFlagLater(engine::Routine routine);
  static engine::Routine clearFlag(engine::World& world, std::string flag);

  // What the minigame's GiveReward runs (each minigame names its own).
  virtual void rewardCallback() = 0;

 private:
  int steerFinger_ = -1;
};

}  // namespace heist
