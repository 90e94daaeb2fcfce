// The dial pad: a memory game that plays a growing sequence of key presses for the player
// to repeat (one key more each round), or, with one round and a sequence set in the scene,
// a fixed code lock. A wrong input fails the attempt and runs the lock's lose events.
#pragma once

#include <string>
#include <vector>

#include "locks/lock_minigame.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace heist {

class LPDialPad : public LockMinigame {
 public:
  std::vector<engine::Ref<engine::AudioSource>> sounds;
  std::vector<engine::Ref<engine::Button>> dialButtons;  // a key's number is its position
  std::vector<int> sequence;                             // the key numbers to enter
  int sequenceIndex = 0;
  float sequenceSpeed = 0.5f;  // pause after each key of a playback, seconds
  int rounds = 5;
  int roundsCount = 1;
  int mistakesCount = 0;
  engine::Ref<engine::Text> screenText;
  bool showUserInput = false;
  bool fullInputBeforeCheck = false;
  std::string winMessage = "SUCCESS";
  std::string loseMessage = "FAIL";
  // A failure shows red: the screen's words and the key that was wrong, until the next opening.
  engine::Color failColor{1.0f, 0.29f, 0.24f, 1};
  std::string roundMessage = "SEQUENCE ";
  std::string dialSound, loseSound;

  void Start() override;

  void Activate(const engine::Value& activatorSource);
  void Deactivate();
  void RewardedUnlock();
  void GiveReward();
  void PressButton(const engine::Value& sourceButton);
  void PlaySequenceAgain();
  void FailSequence();
  void AddNote();

  engine::Routine ad();
  engine::Routine PlaySequence();
  engine::Routine win();
  engine::Routine Dialpad();

 protected:
  void rewardCallback() override { GiveReward(); }

 private:
  void setInteractable(bool on);
  void setScreen(const std::string& text);
  void showFailure(bool on);
  engine::Routine markWrongKey();
  int wrongKey_ = -1;  // the key pressed against the sequence, while the failure shows
  engine::Color screenColor_{};
  engine::Color keyColor_{};
  bool failShown_ = false;
  bool keyMarked_ = false;
  // Plays the key's press; false when the key exists but cannot show it.
  bool pressKey(int key);
  void sound(int key);
};

}  // namespace heist
